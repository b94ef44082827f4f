/*
 * Builds the concrete tween objects behind the public To and Shake functions. Each call checks the
 * duration, moves the getter and setter into a new core, and registers it with the current
 * runtime's manager, which returns the handle. Registration comes before the caller's chained
 * settings, and that works because the core is not started until the manager's update.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

namespace engine {

namespace {

double CheckedDuration(float seconds) {
    // NaN needs its own test because NaN < 0 is false. The error does not stop creation: the
    // caller still gets a live tween, with length 0.
    if (std::isnan(seconds) || seconds < 0.0f) {
        Log::Error("A tween duration must not be negative");
        return 0.0;
    }
    return static_cast<double>(seconds);
}

// Shared body of the To overloads, with T as the type being blended. The two functions are moved
// because they may hold captured state that is costly to copy.
template <class T>
Tween MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float seconds) {
    return TweenManager::Get().Add(
        std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, CheckedDuration(seconds)));
}

}  // namespace

// The public forms are plain overloads rather than one template, because a lambda converts to
// std::function but a template could not deduce T from it. The type of end helps to pick the
// overload.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float seconds) {
    return MakeValueTween<float>(std::move(getter), std::move(setter), end, seconds);
}

Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float seconds) {
    return MakeValueTween<Vector2>(std::move(getter), std::move(setter), end, seconds);
}

Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float seconds) {
    return MakeValueTween<Vector3>(std::move(getter), std::move(setter), end, seconds);
}

Tween To(std::function<Vector4()> getter, std::function<void(Vector4)> setter, Vector4 end, float seconds) {
    return MakeValueTween<Vector4>(std::move(getter), std::move(setter), end, seconds);
}

Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float seconds) {
    return MakeValueTween<Color>(std::move(getter), std::move(setter), end, seconds);
}

// Uses the same path as the vector forms; the different blending comes from the Quaternion type
// given to ValueTween.
Tween To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion end,
         float seconds) {
    return MakeValueTween<Quaternion>(std::move(getter), std::move(setter), end, seconds);
}

// Takes no end value: strength, vibrato, randomness and fadeOut go to ShakeTween unchecked here,
// and only the duration is tested.
Tween Shake(std::function<Vector2()> getter, std::function<void(Vector2)> setter, float seconds,
            Vector2 strength, int vibrato, float randomness, bool fadeOut) {
    return TweenManager::Get().Add(std::make_shared<ShakeTween<Vector2>>(std::move(getter), std::move(setter),
                                                                         CheckedDuration(seconds), strength,
                                                                         vibrato, randomness, fadeOut));
}

// The three-axis form differs from the one above only in its value type, so a change to how
// arguments are passed belongs in both.
Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float seconds,
            Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return TweenManager::Get().Add(std::make_shared<ShakeTween<Vector3>>(std::move(getter), std::move(setter),
                                                                         CheckedDuration(seconds), strength,
                                                                         vibrato, randomness, fadeOut));
}

}  // namespace engine
