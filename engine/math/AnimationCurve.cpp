/*
 * Evaluates and edits a keyframed curve. Evaluate first maps a time outside the key range back
 * into it by the wrap mode, then EvaluateInside finds the two surrounding keys and blends them.
 * That search and its divisions rely on keys being sorted with distinct times, which SetKeys,
 * AddKey and MoveKey maintain.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {
bool EarlierThan(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// With start 1 and length 2, time 3.5 becomes 1.5 under Loop, 2.5 under PingPong and 3 under
// Clamp.
float Wrap(WrapMode mode, float time, float start, float length) {
    switch (mode) {
        case WrapMode::Loop:
            return start + Mathf::Repeat(time - start, length);
        case WrapMode::PingPong:
            return start + Mathf::PingPong(time - start, length);
        case WrapMode::Clamp:
            break;
    }
    return Mathf::Clamp(time, start, start + length);
}
}  // namespace

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (keys.size() == 1) return keys.front().value;
    float start = keys.front().time;
    float end = keys.back().time;
    float length = end - start;
    // A time exactly on the last key is not wrapped, so a looping curve still reaches its end
    // value there.
    if (time < start)
        time = Wrap(preWrapMode, time, start, length);
    else if (time > end)
        time = Wrap(postWrapMode, time, start, length);
    return EvaluateInside(time);
}

float AnimationCurve::EvaluateInside(float time) const {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The end checks above leave time strictly between the first and last key, so both neighbours
    // exist and dt is positive.
    auto right = std::upper_bound(keys.begin(), keys.end(), Keyframe(time, 0.0f), EarlierThan);
    const Keyframe& k1 = *right;
    const Keyframe& k0 = *(right - 1);
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    float dt = k1.time - k0.time;
    float s = (time - k0.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per time unit while s runs from 0 to 1, hence the dt factor. Flat keys
    // (0, 0) and (2, 10) at time 0.5 give s = 0.25, h01 = 0.15625 and a result of 1.5625.
    return h00 * k0.value + h10 * k0.outTangent * dt + h01 * k1.value + h11 * k1.inTangent * dt;
}

void AnimationCurve::SetKeys(std::vector<Keyframe> k) {
    std::stable_sort(k.begin(), k.end(), EarlierThan);
    // unique only compares adjacent keys, so the sort has to come first.
    k.erase(std::unique(k.begin(), k.end(),
                        [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
            k.end());
    keys = std::move(k);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::lower_bound(keys.begin(), keys.end(), key, EarlierThan);
    if (at != keys.end() && at->time == key.time) return -1;
    // Insert first: it may reallocate, so begin() must be read after it.
    auto inserted = keys.insert(at, key);
    return static_cast<int>(inserted - keys.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) return -1;
    // Collisions are checked before the erase, so a refused move leaves the curve intact and the
    // AddKey below finds its time free.
    for (int i = 0; i < length(); ++i) {
        if (i != index && keys[i].time == key.time) return -1;
    }
    keys.erase(keys.begin() + index);
    return AddKey(key);
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return;
    keys.erase(keys.begin() + index);
}

void AnimationCurve::SmoothTangents(int index, float weight) {
    if (index < 0 || index >= length() || length() < 2) return;
    Keyframe& k = keys[index];
    bool hasIn = index > 0;
    bool hasOut = index + 1 < length();
    float inSlope = 0.0f, outSlope = 0.0f;
    if (hasIn) inSlope = (k.value - keys[index - 1].value) / (k.time - keys[index - 1].time);
    if (hasOut) outSlope = (keys[index + 1].value - k.value) / (keys[index + 1].time - k.time);
    float tangent;
    if (!hasIn)
        tangent = outSlope;
    else if (!hasOut)
        tangent = inSlope;
    else
        tangent = 0.5f * ((1.0f - weight) * inSlope + (1.0f + weight) * outSlope);
    k.inTangent = tangent;
    k.outTangent = tangent;
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero below, so the curve collapses to one key holding v1.
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v1)});
    float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe(t0, v0, slope, slope), Keyframe(t1, v1, slope, slope)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v1)});
    return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

}  // namespace engine
