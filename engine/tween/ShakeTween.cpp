#include "engine/tween/ShakeTween.h"

#include <cmath>
#include <utility>

#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"

namespace engine {

namespace {

Vector2 Turned(Vector2 previous, float randomness) {
    float spread = Random::Range(-randomness * 0.5f, randomness * 0.5f);
    return Vector2::Rotate(-previous, spread);
}

Vector3 Turned(Vector3 previous, float randomness) {
    Vector3 away = -previous;
    Vector3 axis = Vector3::Cross(away, Random::onUnitSphere()).normalized();
    if (axis == Vector3::zero) axis = Vector3::Cross(away, Vector3::up).normalized();
    if (axis == Vector3::zero) axis = Vector3::right;
    float angle = Random::Range(0.0f, randomness * 0.5f);
    return Quaternion::AngleAxis(angle, axis) * away;
}

Vector2 FirstDirection(Vector2*) {
    return Random::onUnitCircle();
}
Vector3 FirstDirection(Vector3*) {
    return Random::onUnitSphere();
}

}  // namespace

template <class V>
ShakeTween<V>::ShakeTween(std::function<V()> getter, std::function<void(V)> setter, double seconds,
                          V strength, int vibrato, float randomness, bool fadeOut)
    : getter_(std::move(getter)),
      setter_(std::move(setter)),
      strength_(strength),
      vibrato_(vibrato),
      randomness_(randomness),
      fadeOut_(fadeOut) {
    duration = seconds;
    ease = Ease::Linear;
}

template <class V>
void ShakeTween<V>::Release() {
    getter_ = nullptr;
    setter_ = nullptr;
    TweenCore::Release();
}

template <class V>
void ShakeTween<V>::Begin() {
    if (getter_) start_ = getter_();
}

template <class V>
V ShakeTween<V>::NextDirection() {
    V dir = hasPrevious_ ? Turned(previous_, randomness_) : FirstDirection(static_cast<V*>(nullptr));
    previous_ = dir;
    hasPrevious_ = true;
    return dir;
}

template <class V>
void ShakeTween<V>::Generate() {
    double legs = std::nearbyint(static_cast<double>(vibrato_) * duration);
    int n = legs < 1.0 ? 1 : (legs > 100000.0 ? 100000 : static_cast<int>(legs));
    points_.assign(static_cast<size_t>(n) + 1, V{});
    for (int k = 1; k < n; ++k) {
        float fade = fadeOut_ ? 1.0f - static_cast<float>(k) / static_cast<float>(n) : 1.0f;
        points_[static_cast<size_t>(k)] = V::Scale(NextDirection(), strength_) * fade;
    }
}

template <class V>
void ShakeTween<V>::Write(double seconds, long long cycle) {
    if (cycle != generatedCycle_) {
        generatedCycle_ = cycle;
        Generate();
    }
    if (!setter_) return;
    const int n = static_cast<int>(points_.size()) - 1;
    double s = static_cast<double>(EaseAt(seconds)) * n;
    int leg = static_cast<int>(std::floor(s));
    if (leg < 0) leg = 0;
    if (leg > n - 1) leg = n - 1;
    float f = static_cast<float>(s - leg);
    const V& a = points_[static_cast<size_t>(leg)];
    const V& b = points_[static_cast<size_t>(leg) + 1];
    setter_(start_ + a + (b - a) * f);
}

template <class V>
void ShakeTween<V>::WriteFinal() {
    if (setter_) setter_(start_);
}

template class ShakeTween<Vector2>;
template class ShakeTween<Vector3>;

}  // namespace engine
