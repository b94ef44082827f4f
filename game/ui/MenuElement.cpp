/*
 * Moves one interface element between its start, idle and end poses as the menu changes. Awake
 * finds the components, completes the settings, subscribes to the menu manager and places the
 * element at its start pose; after that OnMenuChange, or Show and Hide, pick one of the pose
 * methods. These set the state and hand the pose to GoTo, which switches the canvas flags and
 * passes each channel to its setter. A setter either writes the value or starts a tween, and
 * finished tweens report to OnChannelComplete, which settles the state as shown or hidden.
 */
#include "game/ui/MenuElement.h"

#include "engine/assets/ActionRegistry.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/flow/MenuManager.h"

namespace game {

REGISTER_COMPONENT(MenuElement);
REGISTER_ACTION(MenuElement, "Show", &MenuElement::Show);
REGISTER_ACTION(MenuElement, "Hide", &MenuElement::Hide);

// Order matters here. The settings read both components when they fill themselves, so these are
// looked up first, and the fill comes before GoToStart moves the element, or the start pose would
// be taken for its authored look. Without a RectTransform nothing is subscribed and the pose
// methods return early.
void MenuElement::Awake() {
    m_RectTransform = dynamic_cast<RectTransform*>(transform());
    m_CanvasGroup = GetComponent<CanvasGroup>();
    if (!m_CanvasGroup) m_CanvasGroup = gameObject()->AddComponent<CanvasGroup>();
    if (!m_RectTransform) {
        Log::Error("MenuElement on ", gameObject()->name(), " needs a RectTransform");
        return;
    }
    for (MenuSetting& s : menuSettings) {
        s.menuElement = this;
        s.FillUnset(this);
    }
    // Runs after the loop because settings added here already get their owner and look from the
    // constructor, and before GoToStart because that reads a setting by index.
    SetMenuSettingsSize();
    MenuType current = MenuType::UNDEFINED;
    if (MenuManager* menus = MenuManager::instance) {
        m_MenuChange =
            menus->onMenuChange.Subscribe([this](MenuType now, MenuType old) { OnMenuChange(now, old); });
        current = menus->currentMenu();
    }
    GoToStart(current, AnimationRequest::INSTANT);
}

// The subscription and the tween callbacks hold raw pointers to this element and its components,
// so one left alive would reach into destroyed objects.
void MenuElement::OnDestroy() {
    m_MenuChange.Unsubscribe();
    KillAll();
}

void MenuElement::KillAll() {
    for (Tween* t : {&tweenPosition, &tweenAnchorMin, &tweenAnchorMax, &tweenPivot, &tweenRotation,
                     &tweenSize, &tweenScale, &tweenAlpha})
        t->Kill();
}

// Settings are indexed by menu value without a bounds check, so the list must hold exactly
// kMenuTypeCount entries. A list of 9 gains two built from the current look; a list of 13 loses
// its last two.
void MenuElement::SetMenuSettingsSize() {
    while (static_cast<int>(menuSettings.size()) < kMenuTypeCount)
        menuSettings.emplace_back(this);
    while (static_cast<int>(menuSettings.size()) > kMenuTypeCount)
        menuSettings.pop_back();
}

// Does not ask whether the element is used on the current screen. Without a manager there is no
// current screen and nothing happens.
void MenuElement::Show() {
    if (MenuManager::instance) GoToIdle(MenuManager::instance->currentMenu(), AnimationRequest::SHOW);
}

void MenuElement::Hide() {
    if (MenuManager::instance) GoToEnd(MenuManager::instance->currentMenu(), AnimationRequest::HIDE);
}

// The start pose has two uses: with INSTANT it is the hidden place from which a show begins, and
// with HIDE it is the way back for an interrupted show, which counts as HIDING until its tweens
// finish.
void MenuElement::GoToStart(MenuType menu, AnimationRequest request) {
    if (!m_RectTransform) return;
    currentMenuElementState = MenuElementState::START;
    currentAnimationState =
        request == AnimationRequest::INSTANT ? AnimationState::HIDDEN : AnimationState::HIDING;
    const MenuSetting& s = setting(menu);
    GoTo(s.startRectData, s.startCanvasGroupData, s, request);
}

void MenuElement::GoToIdle(MenuType menu, AnimationRequest request) {
    if (!m_RectTransform) return;
    currentMenuElementState = MenuElementState::IDLE;
    // SHOWN is set through TrySetAnimationState because that also sets dontGoToStart, which
    // OnMenuChange reads later.
    if (request == AnimationRequest::INSTANT)
        TrySetAnimationState(AnimationState::SHOWN, true);
    else
        currentAnimationState = AnimationState::SHOWING;
    const MenuSetting& s = setting(menu);
    GoTo(s.idleRectData, s.idleCanvasGroupData, s, request);
}

void MenuElement::GoToEnd(MenuType menu, AnimationRequest request) {
    if (!m_RectTransform) return;
    currentMenuElementState = MenuElementState::END;
    currentAnimationState =
        request == AnimationRequest::INSTANT ? AnimationState::HIDDEN : AnimationState::HIDING;
    const MenuSetting& s = setting(menu);
    GoTo(s.endRectData, s.endCanvasGroupData, s, request);
}

// The request picks the timing and the caller picks the pose, so a return to the start pose still
// runs on the hide timings. INSTANT passes zero duration and delay, which makes the setters write
// the values directly.
void MenuElement::GoTo(const RectPoseData& pose, const CanvasGroupData& canvas, const MenuSetting& s,
                       AnimationRequest request) {
    m_CanvasGroup->interactable = canvas.Interactable;
    m_CanvasGroup->blocksRaycasts = canvas.BlockRaycasts;
    m_CanvasGroup->ignoreParentGroups = canvas.IgnoreParentGroups;
    switch (request) {
        case AnimationRequest::INSTANT:
            SetPosition(pose, 0, 0, Ease::Linear);
            SetRotation(pose.LocalRotation, 0, 0, Ease::Linear);
            SetSize(pose.SizeDelta, 0, 0, Ease::Linear);
            SetScale(pose.LocalScale, 0, 0, Ease::Linear);
            SetAlpha(canvas.Alpha, 0, 0, Ease::Linear);
            break;
        case AnimationRequest::HIDE:
            SetPosition(pose, s.durationHidePosition, s.delayHidePosition, s.easeHidePosition);
            SetRotation(pose.LocalRotation, s.durationHideRotation, s.delayHideRotation, s.easeHideRotation);
            SetSize(pose.SizeDelta, s.durationHideSize, s.delayHideSize, s.easeHideSize);
            SetScale(pose.LocalScale, s.durationHideScale, s.delayHideScale, s.easeHideScale);
            SetAlpha(canvas.Alpha, s.durationHideAlpha, s.delayHideAlpha, s.easeHideAlpha);
            break;
        case AnimationRequest::SHOW:
            SetPosition(pose, s.durationShowPosition, s.delayShowPosition, s.easeShowPosition);
            SetRotation(pose.LocalRotation, s.durationShowRotation, s.delayShowRotation, s.easeShowRotation);
            SetSize(pose.SizeDelta, s.durationShowSize, s.delayShowSize, s.easeShowSize);
            SetScale(pose.LocalScale, s.durationShowScale, s.delayShowScale, s.easeShowScale);
            SetAlpha(canvas.Alpha, s.durationShowAlpha, s.delayShowAlpha, s.easeShowAlpha);
            break;
    }
}

// Applies what the channels have in common. The shared completion callback lets the state wait for
// the slowest channel, however the timings differ.
Tween MenuElement::Channel(Tween tween, float delay, Ease ease) {
    return tween.SetDelay(delay).SetEase(ease).SetTarget(this).OnComplete([this] { OnChannelComplete(); });
}

// Anchored position is measured from the anchors to the pivot, so the four values share one timing
// and move together. Only zero duration with zero delay is written at once; a duration of 0 with a
// delay of 0.5 still needs a tween to wait it out.
void MenuElement::SetPosition(const RectPoseData& pose, float duration, float delay, Ease ease) {
    RectTransform* rt = m_RectTransform.get();
    if (duration == 0 && delay == 0) {
        rt->SetAnchoredPosition(pose.AnchoredPosition);
        rt->SetAnchorMin(pose.AnchorMin);
        rt->SetAnchorMax(pose.AnchorMax);
        rt->SetPivot(pose.Pivot);
        return;
    }
    // Stops the running tweens first, otherwise old and new ones would both write the same values.
    for (Tween* t : {&tweenPosition, &tweenAnchorMin, &tweenAnchorMax, &tweenPivot})
        t->Kill();
    tweenPosition =
        Channel(To([rt] { return rt->anchoredPosition(); }, [rt](Vector2 v) { rt->SetAnchoredPosition(v); },
                   pose.AnchoredPosition, duration),
                delay, ease);
    tweenAnchorMin = Channel(To([rt] { return rt->anchorMin(); }, [rt](Vector2 v) { rt->SetAnchorMin(v); },
                                pose.AnchorMin, duration),
                             delay, ease);
    tweenAnchorMax = Channel(To([rt] { return rt->anchorMax(); }, [rt](Vector2 v) { rt->SetAnchorMax(v); },
                                pose.AnchorMax, duration),
                             delay, ease);
    tweenPivot =
        Channel(To([rt] { return rt->pivot(); }, [rt](Vector2 v) { rt->SetPivot(v); }, pose.Pivot, duration),
                delay, ease);
}

// Works like SetPosition but with a tween of its own, so rotation can restart or finish without
// touching the other channels. Size, scale and alpha do the same.
void MenuElement::SetRotation(Quaternion rotation, float duration, float delay, Ease ease) {
    RectTransform* rt = m_RectTransform.get();
    if (duration == 0 && delay == 0) {
        rt->SetLocalRotation(rotation);
        return;
    }
    tweenRotation.Kill();
    tweenRotation = Channel(To([rt] { return rt->localRotation(); },
                               [rt](Quaternion q) { rt->SetLocalRotation(q); }, rotation, duration),
                            delay, ease);
}

void MenuElement::SetSize(Vector2 size, float duration, float delay, Ease ease) {
    RectTransform* rt = m_RectTransform.get();
    if (duration == 0 && delay == 0) {
        rt->SetSizeDelta(size);
        return;
    }
    tweenSize.Kill();
    tweenSize = Channel(
        To([rt] { return rt->sizeDelta(); }, [rt](Vector2 v) { rt->SetSizeDelta(v); }, size, duration), delay,
        ease);
}

void MenuElement::SetScale(Vector3 scale, float duration, float delay, Ease ease) {
    RectTransform* rt = m_RectTransform.get();
    if (duration == 0 && delay == 0) {
        rt->SetLocalScale(scale);
        return;
    }
    tweenScale.Kill();
    tweenScale = Channel(
        To([rt] { return rt->localScale(); }, [rt](Vector3 v) { rt->SetLocalScale(v); }, scale, duration),
        delay, ease);
}

void MenuElement::SetAlpha(float alpha, float duration, float delay, Ease ease) {
    CanvasGroup* group = m_CanvasGroup.get();
    if (duration == 0 && delay == 0) {
        group->alpha = alpha;
        return;
    }
    tweenAlpha.Kill();
    tweenAlpha =
        Channel(To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha, duration),
                delay, ease);
}

// The completeness test keeps a finished tween from counting, even if it is still active while its
// own completion callback is asking.
bool MenuElement::Animating() const {
    for (const Tween* t : {&tweenPosition, &tweenAnchorMin, &tweenAnchorMax, &tweenPivot, &tweenRotation,
                           &tweenSize, &tweenScale, &tweenAlpha})
        if (t->IsActive() && !t->IsComplete()) return true;
    return false;
}

// Runs once per finished tween, so up to eight times for one request. The state tells which goal
// the tweens had; in SHOWN or HIDDEN there is nothing left to settle.
void MenuElement::OnChannelComplete() {
    if (currentAnimationState == AnimationState::SHOWING)
        TrySetAnimationState(AnimationState::SHOWN);
    else if (currentAnimationState == AnimationState::HIDING)
        TrySetAnimationState(AnimationState::HIDDEN);
}

// Example: position takes 1 second and alpha 0.3. When alpha ends, position still runs and the
// state stays SHOWING; when position ends, nothing animates and SHOWN is set.
void MenuElement::TrySetAnimationState(AnimationState state, bool forceSet) {
    if (state == AnimationState::SHOWN || (state == AnimationState::HIDDEN && !forceSet))
        if (Animating()) return;  // the last channel to finish completes the change
    if (state == AnimationState::SHOWN) dontGoToStart = true;
    currentAnimationState = state;
}

// The new screen is tested first, so an element used on both screens goes straight to the new idle
// pose without hiding in between. One used on neither is left alone.
void MenuElement::OnMenuChange(MenuType newMenu, MenuType oldMenu) {
    if (!m_RectTransform) return;
    const bool a = ShowInThisMenu(newMenu);
    const bool b = ShowInThisMenu(oldMenu);
    if (a) {
        // Only a fully hidden element is placed at the new start pose. One caught while still
        // hiding would visibly jump, so it heads for idle from where it is.
        if (currentAnimationState == AnimationState::HIDDEN) {
            GoToStart(newMenu, AnimationRequest::INSTANT);
            dontGoToStart = false;
        }
        GoToIdle(newMenu, AnimationRequest::SHOW);
    } else if (b) {
        // An element interrupted during its first show has dontGoToStart false and goes back to
        // its start pose. One that was fully shown and is now moving to another screen's idle pose
        // is SHOWING too, but the flag sends it to the end pose.
        if (dontGoToStart || currentAnimationState != AnimationState::SHOWING)
            GoToEnd(oldMenu, AnimationRequest::HIDE);
        else
            GoToStart(oldMenu, AnimationRequest::HIDE);
    }
}

}  // namespace game
