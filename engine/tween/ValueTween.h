#pragma once
// ValueTween<T>: a value driven from its getter's reading at start to an end value through a
// setter. Floats, vectors and colours interpolate linearly per component on the eased
// progress; quaternions interpolate spherically on the shorter arc and keep turning past either
// end when the ease leaves [0, 1] (back, elastic). Progress 0 and 1 write the start and end
// values exactly, so a completed tween sits precisely on its target.
//
// Relative tweens add the end to the start when the tween starts (quaternions: end applied
// after start, start * end).
#include <functional>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/tween/TweenCore.h"

namespace engine {

template <class T>
struct TweenValue {
    static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
    static T Add(const T& a, const T& b) { return a + b; }
};

template <>
struct TweenValue<Color> {
    static Color Lerp(const Color& a, const Color& b, float t) { return Color::LerpUnclamped(a, b, t); }
    static Color Add(const Color& a, const Color& b) { return a + b; }
};

template <>
struct TweenValue<Quaternion> {
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
        return Quaternion::SlerpUnclamped(a, b, t);
    }
    static Quaternion Add(const Quaternion& a, const Quaternion& b) { return a * b; }
};

template <class T>
class ValueTween : public TweenCore {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, double seconds)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {
        duration = seconds;
    }

    const T& startValue() const { return start_; }
    const T& endValue() const { return end_; }

    void Release() override {
        getter_ = nullptr;
        setter_ = nullptr;
        TweenCore::Release();
    }

protected:
    void Begin() override {
        if (getter_) start_ = getter_();
        if (relative) end_ = TweenValue<T>::Add(start_, end_);
    }
    void Write(double seconds, long long cycle) override {
        double s = Forward(cycle) ? seconds : duration - seconds;
        Apply(EaseAt(s));
    }
    void WriteFinal() override {
        long long last = loops < 1 ? 0 : loops - 1;
        Apply(EaseAt(Forward(last) ? duration : 0.0));
    }
    // Completing a tween that loops forever: its end value.
    void WriteForcedEnd() override { Apply(EaseAt(duration)); }

private:
    void Apply(float e) {
        if (!setter_) return;
        if (e == 0.0f)
            setter_(start_);
        else if (e == 1.0f)
            setter_(end_);
        else
            setter_(TweenValue<T>::Lerp(start_, end_, e));
    }

    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{};
    T end_;
};

}  // namespace engine
