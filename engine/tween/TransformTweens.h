#pragma once
// Tweens of transform channels. Each one targets the transform (KillTweensOf(transform) finds
// it, and it dies with the transform's object) and reads its start from the transform when it
// starts. A null transform logs an error and returns a dead handle.
//
//   TweenLocalPosition(t, end, s)       local position
//   TweenPosition(t, end, s)            world position
//   TweenPositionAxis(t, axis, v, s)    one world axis (0 x, 1 y, 2 z); the others are left as
//                                       they are at each step, so other movers may drive them
//   TweenLocalRotation(t, end, s)       local rotation, spherical on the shorter arc
//   TweenRotation(t, end, s)            world rotation, the same way
//   TweenRotationEuler(t, euler, s)     world rotation "beyond 360": the Euler angles (degrees)
//                                       go numerically from the current ones (read back in
//                                       [0, 360)) to `euler`, applied as a rotation each step, so
//                                       (0, 540, 0) turns one and a half times
//   TweenLocalRotationEuler(t, euler, s) the same on the local rotation
//   TweenLocalScale(t, end, s)          local scale (a float means a uniform scale)
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {

Tween TweenLocalPosition(Transform* transform, Vector3 end, float seconds);
Tween TweenPosition(Transform* transform, Vector3 end, float seconds);
Tween TweenPositionAxis(Transform* transform, int axis, float end, float seconds);
inline Tween TweenPositionY(Transform* transform, float end, float seconds) {
    return TweenPositionAxis(transform, 1, end, seconds);
}
Tween TweenLocalRotation(Transform* transform, Quaternion end, float seconds);
Tween TweenRotation(Transform* transform, Quaternion end, float seconds);
Tween TweenRotationEuler(Transform* transform, Vector3 endEuler, float seconds);
Tween TweenLocalRotationEuler(Transform* transform, Vector3 endEuler, float seconds);
Tween TweenLocalScale(Transform* transform, Vector3 end, float seconds);
inline Tween TweenLocalScale(Transform* transform, float end, float seconds) {
    return TweenLocalScale(transform, Vector3(end, end, end), seconds);
}

}  // namespace engine
