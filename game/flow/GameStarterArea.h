#pragma once
// The full-screen surface that takes taps outside play: on the title screen a tap starts the
// run, on the game-won screen it sends the knife on to the next level, on the game-over screen
// it restarts the level. Space starts the run too. Only reacts while its canvas group is
// interactable (the screen's interface elements switch that per screen).
//
// On every screen change it asks the publisher layer for its cross-promotion and consent banner
// on the title screen and hides the cross-promotion elsewhere; it subscribes on its first frame,
// so it belongs before the level manager in the scene to hear the first title screen.
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "game/flow/MenuType.h"
#include "game/flow/RuntimeSeam.h"
#include "game/util/GameCommon.h"

namespace game {

// What a tap on the game-won screen does: the loot-box finish section installs its
// GoToNextLevel(0) in the runtime it runs in; without a finish nothing happens.
using GameWonTap = RuntimeSeam<struct GameWonTapSeam, void()>;

class GameStarterArea : public ComponentT<GameStarterArea>, public IPointerDownHandler {
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnPointerDown(PointerEventData& data) override;

    // Switches to playing and jumps, once the knife has arrived and is ready to jump.
    void StartGame();

private:
    void OnMenuChange(MenuType now, MenuType old);

    Ref<CanvasGroup> m_CanvasGroup;
    Subscription m_MenuChange;
};

}  // namespace game
