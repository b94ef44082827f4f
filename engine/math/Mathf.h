#pragma once
// Scalar helpers shared by the whole game: clamping, interpolation, angle arithmetic in degrees,
// rounding and the critically damped smooth-damp. Pure functions of their arguments, callable
// from any frame phase; single precision throughout.
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

// The current frame's delta time in seconds (the fixed step while physics steps run). Defined by
// the time module; only the smooth-damp overloads without an explicit dt call it, so code that
// passes dt never needs the time module at link time.
float FrameDeltaTime();

struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // Smallest positive normal float: the "is it zero" floor that never touches denormals.
    static constexpr float Epsilon = std::numeric_limits<float>::min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static constexpr float Clamp(float v, float min, float max) {
        return v < min ? min : (v > max ? max : v);
    }
    static constexpr int Clamp(int v, int min, int max) { return v < min ? min : (v > max ? max : v); }
    static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where v sits between a and b, clamped to [0, 1]; 0 when the range is empty.
    static constexpr float InverseLerp(float a, float b, float v) {
        return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
    }

    // t wrapped into [0, length]; the clamp absorbs the rounding of t - floor(t / length) * length.
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // t bounced back and forth over [0, length].
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }

    // Shortest signed turn in degrees from a to b, in (-180, 180].
    static float DeltaAngle(float a, float b) {
        float d = Repeat(b - a, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        return d;
    }
    // Interpolates along the shortest turn; the result is not wrapped.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        return MoveTowards(current, current + delta, maxDelta);
    }
    // Hermite ease between from and to, t clamped.
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }

    // Relative tolerance 1e-6 with an absolute floor of 8 * Epsilon for values near zero.
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }

    // 1 for zero and positive values, -1 for negative ones (never 0).
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    static float Abs(float f) { return std::fabs(f); }
    static constexpr int Abs(int v) { return v < 0 ? -v : v; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float p) { return std::exp(p); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float base) { return std::log(f) / std::log(base); }
    static float Log10(float f) { return std::log10(f); }
    static float Sin(float rad) { return std::sin(rad); }
    static float Cos(float rad) { return std::cos(rad); }
    static float Tan(float rad) { return std::tan(rad); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
    static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
    // Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4): the score and count rules depend on
    // it, so this uses the default rounding mode and never std::round.
    static float Round(float f) { return std::nearbyint(f); }
    static int RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }

    static constexpr bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }
    // Smallest power of two >= v; 0 for v <= 0.
    static constexpr int NextPowerOfTwo(int v) {
        if (v <= 0) return 0;
        uint32_t u = static_cast<uint32_t>(v) - 1u;
        u |= u >> 1;
        u |= u >> 2;
        u |= u >> 4;
        u |= u >> 8;
        u |= u >> 16;
        return static_cast<int>(u + 1u);
    }

    // sRGB transfer curves for one channel in [0, 1].
    static float GammaToLinearSpace(float c) {
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    }
    static float LinearToGammaSpace(float c) {
        return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
    }

    // Critically damped spring toward target. currentVelocity is owned by the caller and carried
    // from call to call; smoothTime (seconds, floored at 1e-4) is roughly the time to arrive;
    // maxSpeed caps the speed. Never overshoots: landing past the target returns the target with
    // zero velocity. A zero or negative deltaTime changes nothing.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed) {
        return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, FrameDeltaTime());
    }
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime) {
        return SmoothDamp(current, target, currentVelocity, smoothTime, Infinity, FrameDeltaTime());
    }
    // Smooth-damp in degrees along the shortest turn; the result is not wrapped.
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed, float deltaTime) {
        return SmoothDamp(current, current + DeltaAngle(current, target), currentVelocity, smoothTime,
                          maxSpeed, deltaTime);
    }
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed) {
        return SmoothDampAngle(current, target, currentVelocity, smoothTime, maxSpeed, FrameDeltaTime());
    }
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime) {
        return SmoothDampAngle(current, target, currentVelocity, smoothTime, Infinity, FrameDeltaTime());
    }

    // The decay factor shared by the float and vector smooth-damps: a cheap approximation of
    // exp(-x) that is accurate for the small steps a frame takes.
    static constexpr float SmoothDampDecay(float x) {
        return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    }
};

}  // namespace engine
