#pragma once
// Shows the shop button only where the shop has something to offer: the shop switched on
// remotely, the mini shop's offer valid, and the player past level 4. Checked on the first
// frame and on every screen change.
#include "engine/ui/CanvasGroup.h"
#include "game/flow/MenuType.h"
#include "game/util/GameCommon.h"

namespace game {

class ABShopButton : public ComponentT<ABShopButton> {
public:
    static bool ShouldShow();

    void Awake() override { m_CanvasGroup = GetComponent<CanvasGroup>(); }
    void Start() override;
    void OnDestroy() override;

private:
    void Apply();

    Ref<CanvasGroup> m_CanvasGroup;
    Subscription m_MenuChange;
};

}  // namespace game
