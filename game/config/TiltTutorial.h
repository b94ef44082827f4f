#pragma once
// TiltTutorial: the hint that sliding tilts the shavings. Its object is shown exactly while the
// game screen is up on the first level (level number 0) with GameplayConfig.TiltSpirals on, and
// hidden on every other screen change and until the first one. Subscribes at creation, so the
// object must start active.
#include "game/flow/MenuType.h"
#include "game/util/GameCommon.h"

namespace game {

class TiltTutorial : public ComponentT<TiltTutorial> {
public:
    void Awake() override;
    void OnDestroy() override;

    // Whether the hint belongs on this screen now.
    static bool ShouldShow(MenuType menu, int levelNumber);

private:
    void OnMenuChange(MenuType _NewMenu, MenuType _OldMenu);
    Subscription m_MenuChange;
};

}  // namespace game
