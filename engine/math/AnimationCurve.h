#pragma once
// Keyframed float curve: authored tuning tables (speed by distance, widths along a rail, pitch
// by speed, particle rates). Times and values are in whatever units the owning field states.
//
// Between two keys the curve is a cubic Hermite spline using the left key's outTangent and the
// right key's inTangent (slopes in value per time unit). An infinite tangent on either side makes
// the segment a step that holds the left key's value. Outside the keys each end follows its wrap
// mode. One key gives a constant; no keys give 0.
#include <utility>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
};

enum class WrapMode {
    Clamp,     // hold the end key's value
    Loop,      // repeat the key range
    PingPong,  // repeat it mirrored every other time
};

class AnimationCurve {
public:
    // Sorted by time, no two keys at the same time. Code that edits keys directly must keep that
    // order (or use SetKeys, which sorts).
    std::vector<Keyframe> keys;
    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> k) { SetKeys(std::move(k)); }

    float Evaluate(float time) const;

    int length() const { return static_cast<int>(keys.size()); }
    // Replaces the keys, sorting them by time (stable: the first of equal times wins, the rest
    // are dropped).
    void SetKeys(std::vector<Keyframe> k);
    // Adds a key with flat (zero) tangents; returns its index, or -1 when a key already sits at
    // that time (nothing is added).
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    int AddKey(const Keyframe& key);
    // Replaces the key at index and re-sorts; returns the key's new index, or -1 (nothing changed)
    // for a bad index or when another key already sits at the new time.
    int MoveKey(int index, const Keyframe& key);
    // Ignores a bad index.
    void RemoveKey(int index);
    // Sets the key's in and out tangents to a blend of the slopes to its neighbours:
    // weight 0 averages them, -1 takes the incoming slope, 1 the outgoing one. An end key takes its
    // only slope. Ignores a bad index.
    void SmoothTangents(int index, float weight);

    // value everywhere, keys at t0 and t1 (one key when they are equal).
    static AnimationCurve Constant(float t0, float t1, float value);
    // The straight line through (t0, v0) and (t1, v1), clamped beyond: tangents = slope.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat tangents at both ends, so the curve eases in and out.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

private:
    float EvaluateInside(float time) const;
};

}  // namespace engine
