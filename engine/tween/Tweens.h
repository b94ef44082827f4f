#pragma once
// Starting tweens: the generic getter/setter forms every module builds its channels on
// (material colours, rect fields, canvas-group and text alpha, image fill, camera values), and
// shakes. Transform channels are in TransformTweens.h, sequences in Sequence.h, the update
// rules in TweenManager.h.
//
//   To(getter, setter, end, seconds)   the getter is read once, when the tween starts (after
//                                      its delay); the setter gets every eased value.
//   To(target, getter, setter, end, seconds)  the same with SetTarget(target): the tween is
//                                      found by KillTweensOf(target) and dies with the target.
//   Shake(getter, setter, seconds, strength, vibrato, randomness, fadeOut)  see ShakeTween.h.
//
// Every tween is registered with the current runtime's TweenManager. A zero duration writes the
// end value at the first update. A negative or NaN duration is an error and counts as 0.
#include <functional>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/tween/Tween.h"

namespace engine {

Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float seconds);
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float seconds);
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float seconds);
Tween To(std::function<Vector4()> getter, std::function<void(Vector4)> setter, Vector4 end, float seconds);
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float seconds);
// Spherical on the shorter arc.
Tween To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion end,
         float seconds);

template <class Getter, class Setter, class End>
Tween To(const Object* target, Getter&& getter, Setter&& setter, const End& end, float seconds) {
    return To(std::forward<Getter>(getter), std::forward<Setter>(setter), end, seconds).SetTarget(target);
}

// strength: the largest offset per axis. vibrato: direction changes per second. randomness:
// degrees of spread around "opposite to the last offset". Linear ease unless set otherwise.
Tween Shake(std::function<Vector2()> getter, std::function<void(Vector2)> setter, float seconds,
            Vector2 strength, int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float seconds,
            Vector3 strength, int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);

}  // namespace engine
