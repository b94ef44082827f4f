#pragma once
// ShakeTween<V>: random offsets around the value the getter reads at start (V is Vector2 or
// Vector3), for a jittering score text or a shaken rect.
//
// Each cycle visits N = max(1, round(vibrato x duration)) legs: it leaves the start, passes
// N - 1 random offsets and is back exactly at the start when the cycle ends, so a looping shake
// never drifts. An offset is a unit direction scaled per axis by `strength`; with fade-out the
// k-th offset is further scaled by 1 - k / N, dying down within every cycle. Directions: the
// first is uniform; each next one points away from the previous one, turned by up to
// randomness / 2 degrees either way (0: back and forth on one line; 360: any direction). Every
// cycle draws fresh offsets from engine::Random, so a seeded run repeats exactly.
// The default ease of a shake is Linear (the legs then take equal time).
#include <functional>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenCore.h"

namespace engine {

template <class V>
class ShakeTween : public TweenCore {
public:
    ShakeTween(std::function<V()> getter, std::function<void(V)> setter, double seconds, V strength,
               int vibrato, float randomness, bool fadeOut);

    const V& startValue() const { return start_; }
    void Release() override;

protected:
    void Begin() override;
    void Write(double seconds, long long cycle) override;
    void WriteFinal() override;

private:
    void Generate();
    V NextDirection();

    std::function<V()> getter_;
    std::function<void(V)> setter_;
    V strength_;
    int vibrato_;
    float randomness_;
    bool fadeOut_;
    V start_{};
    V previous_{};
    bool hasPrevious_ = false;
    long long generatedCycle_ = -1;
    std::vector<V> points_;  // offsets, first and last zero
};

extern template class ShakeTween<Vector2>;
extern template class ShakeTween<Vector3>;

}  // namespace engine
