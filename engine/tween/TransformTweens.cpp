/*
 * Each function here builds a tween that writes one channel of a transform. It checks the pointer,
 * wraps the matching getter and setter in lambdas, and passes them to the To form that also sets
 * the target. Nothing is read or written during the call itself: the lambdas run later, when the
 * manager moves the tween's clock. A refused argument gives back an empty handle, so chained
 * settings on it do nothing.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace engine {

namespace {

// The lambdas hold the raw pointer: the tween's liveness token (the transform as target) stops
// every call once the transform is destroyed.
bool Check(const Transform* transform) {
    // Tested at creation because the lambdas dereference the pointer only in a later tween phase,
    // far from the caller that passed null.
    if (transform) return true;
    Log::Error("Cannot tween a missing transform");
    return false;
}

}  // namespace

Tween TweenLocalPosition(Transform* t, Vector3 end, float seconds) {
    if (!Check(t)) return Tween();
    return To(
        t, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end, seconds);
}

Tween TweenPosition(Transform* t, Vector3 end, float seconds) {
    if (!Check(t)) return Tween();
    return To(
        t, [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, seconds);
}

Tween TweenPositionAxis(Transform* t, int axis, float end, float seconds) {
    if (!Check(t)) return Tween();
    // Refused before any lambda captures it, since axis is used unchecked as an index at every
    // step.
    if (axis < 0 || axis > 2) {
        Log::Error("A position axis is 0, 1 or 2, not ", axis);
        return Tween();
    }
    return To(
        t, [t, axis] { return t->position()[axis]; },
        [t, axis](float v) {
            // The position is read afresh at each step rather than kept from the start. With axis
            // 1, a current position of (2, 5, 7) and a value of 6, the write is (2, 6, 7), even if
            // x and z moved since the last step.
            Vector3 p = t->position();
            p[axis] = v;
            t->SetPosition(p);
        },
        end, seconds);
}

Tween TweenLocalRotation(Transform* t, Quaternion end, float seconds) {
    if (!Check(t)) return Tween();
    return To(
        t, [t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); }, end, seconds);
}

Tween TweenRotation(Transform* t, Quaternion end, float seconds) {
    if (!Check(t)) return Tween();
    return To(
        t, [t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, end, seconds);
}

Tween TweenRotationEuler(Transform* t, Vector3 endEuler, float seconds) {
    if (!Check(t)) return Tween();
    // The Vector3 end selects the Vector3 form of To, so the angles are blended as plain numbers
    // and not along the shorter arc. From y = 90 to 540 with linear ease, the halfway value is
    // 315.
    return To(
        t, [t] { return t->eulerAngles(); }, [t](Vector3 e) { t->SetRotation(Quaternion::Euler(e)); },
        endEuler, seconds);
}

Tween TweenLocalRotationEuler(Transform* t, Vector3 endEuler, float seconds) {
    if (!Check(t)) return Tween();
    return To(
        t, [t] { return t->localEulerAngles(); },
        [t](Vector3 e) { t->SetLocalRotation(Quaternion::Euler(e)); }, endEuler, seconds);
}

Tween TweenLocalScale(Transform* t, Vector3 end, float seconds) {
    if (!Check(t)) return Tween();
    return To(
        t, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end, seconds);
}

}  // namespace engine
