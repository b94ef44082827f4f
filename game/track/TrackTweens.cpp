#include "game/track/TrackTweens.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace game {

void MoveLocal(Transform* t, Vector3 to, float duration, Ease ease, std::function<void()> onComplete) {
    Tween tween = TweenLocalPosition(t, to, duration).SetEase(ease);
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

void TurnLocal(Transform* t, Quaternion to, float duration, Ease ease) {
    TweenLocalRotation(t, to, duration).SetEase(ease);
}

void ScaleLocal(Transform* t, Vector3 to, float duration, Ease ease, std::function<void()> onComplete) {
    Tween tween = TweenLocalScale(t, to, duration).SetEase(ease);
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

void KillTweens(Transform* t) {
    // Found, not created: objects disabled while their runtime tears down must not start a new
    // tween manager.
    if (!t || !Runtime::HasCurrent()) return;
    if (auto* tweens = Runtime::Current().FindService<TweenManager>()) tweens->Kill(t);
}

}  // namespace game
