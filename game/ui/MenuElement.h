#pragma once
// A piece of the screen-space interface that comes and goes with the screens (titles, buttons,
// counters, panels). For each screen type (indexed by its MenuType value, 11 settings) it knows
// whether it is shown there and its start, idle and end poses. When the screen changes, an
// element used on the new screen animates from wherever it is to that screen's idle pose; one
// used only on the old screen animates to the old screen's end pose (or back to its start pose
// if it never finished showing). Position (anchored position, anchors, pivot), rotation, size,
// scale and alpha each have their own timing. The canvas group's flags (interactable, blocking)
// switch at once with every request.
//
// Needs a RectTransform and a CanvasGroup on its object (a missing group is added). Created at
// its start pose for the screen current then (UNDEFINED before the first change), hidden.
// Screen types are the variants the menu state machine reports (GAME_OVER_AB1, ...), so an
// element can look different on each variant. Tweens run on scaled game time.
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/MenuType.h"
#include "game/ui/MenuSetting.h"
#include "game/util/GameCommon.h"

namespace game {

class MenuElement : public ComponentT<MenuElement> {
public:
    template <class V>
    void Fields(V& v) {
        v("menuSettings", menuSettings);
    }
    std::vector<MenuSetting> menuSettings;  // one per MenuType value

    static constexpr int kMenuTypeCount = 11;

    MenuElementState currentMenuElementState = MenuElementState::UNSET;
    AnimationState currentAnimationState = AnimationState::HIDDEN;
    // Set once the element has been fully shown; cleared when it is shown again from hidden.
    bool dontGoToStart = false;

    RectTransform* rectTransform() const { return m_RectTransform.get(); }
    CanvasGroup* canvasGroup() const { return m_CanvasGroup.get(); }

    // For authored events: show on (or hide from) the current screen.
    void Show();
    void Hide();
    void GoToStart(MenuType menu, AnimationRequest request);
    void GoToIdle(MenuType menu, AnimationRequest request);
    void GoToEnd(MenuType menu, AnimationRequest request);

    MenuSetting& setting(MenuType menu) { return menuSettings[static_cast<int>(menu)]; }
    bool ShowInThisMenu(MenuType menu) const { return menuSettings[static_cast<int>(menu)].useInThisMenu; }
    // True while any of the eight channel tweens is still running.
    bool Animating() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void GoTo(const RectPoseData& pose, const CanvasGroupData& canvas, const MenuSetting& setting,
              AnimationRequest request);
    void SetPosition(const RectPoseData& pose, float duration, float delay, Ease ease);
    void SetRotation(Quaternion rotation, float duration, float delay, Ease ease);
    void SetSize(Vector2 size, float duration, float delay, Ease ease);
    void SetScale(Vector3 scale, float duration, float delay, Ease ease);
    void SetAlpha(float alpha, float duration, float delay, Ease ease);
    void TrySetAnimationState(AnimationState state, bool forceSet = false);
    void OnChannelComplete();
    void SetMenuSettingsSize();
    void OnMenuChange(MenuType newMenu, MenuType oldMenu);
    Tween Channel(Tween tween, float delay, Ease ease);
    void KillAll();

    Ref<RectTransform> m_RectTransform;
    Ref<CanvasGroup> m_CanvasGroup;
    Tween tweenPosition, tweenAnchorMin, tweenAnchorMax, tweenPivot, tweenRotation, tweenSize, tweenScale,
        tweenAlpha;
    Subscription m_MenuChange;
};

}  // namespace game
