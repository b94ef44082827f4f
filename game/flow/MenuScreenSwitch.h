#pragma once
// Shows an interface subtree on some screens only: its canvas group fades in (and takes input)
// when the screen changes to one of `shownIn`, and fades out (ignoring input) on any other. A
// screen is listed by its basic type (GAME_OVER covers its score variant) or by a variant.
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "game/flow/MenuType.h"
#include "game/util/GameCommon.h"

namespace game {

class MenuScreenSwitch : public ComponentT<MenuScreenSwitch> {
public:
    template <class V>
    void Fields(V& v) {
        v("shownIn", shownIn);
        v("fadeDuration", fadeDuration);
    }
    std::vector<MenuType> shownIn;
    float fadeDuration = 0.2f;  // seconds of real time

    bool shown() const { return m_Shown; }

    // Hidden until the first screen change; subscribes to it.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Apply(bool shown);

    Ref<CanvasGroup> m_Group;
    Subscription m_MenuChange;
    bool m_Shown = false;
};

}  // namespace game
