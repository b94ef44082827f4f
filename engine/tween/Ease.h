#pragma once
// Easing curves: Penner's set plus our flash curves, mapping normalized time to normalized
// progress (0 at the start value, 1 at the end value; back and elastic leave [0, 1] on purpose).
//
// The integer values are part of the content format: authored easing fields store them, so the
// numbering never changes. 0 means "unset" and always evaluates as kDefaultEase.
//
// Parameters (Penner's conventions, per tween):
//   Back     overshoot s (default 1.70158); the in-out form scales it by 1.525 as Penner does.
//   Elastic  amplitude a and period p. An amplitude below 1 means 1 (so 0 picks the plain
//            curve). The period is in SECONDS, like the duration it goes with; 0 picks Penner's
//            default, 0.3 x duration (0.45 x duration for in-out). An authored "period 0.6 /
//            speed" on a tween of 1 / speed seconds therefore always oscillates 1 / 0.6 times
//            per duration.
//   Flash    the overshoot, rounded to the nearest integer (at least 1), is the number of
//            flashes: the value runs from start to end, back to start, and so on, one leg per
//            flash. An EVEN count ends back at the start value (a flashed colour returns to what
//            it was), an ODD count at the end value. Flash legs are linear in time; in-flash,
//            out-flash and in-out-flash first warp time with the quad curve of that name, so the
//            flashes speed up, slow down, or both. The period is not used.
namespace engine {

enum class Ease : int {
    Unset = 0,
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
    Flash = 32,
    InFlash = 33,
    OutFlash = 34,
    InOutFlash = 35,
};

// What Unset stands for: decelerating, the usual feel of a UI or value change that is not
// authored otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

class Easing {
public:
    static constexpr float kDefaultOvershoot = 1.70158f;
    // Flash count used when a flash ease is set without one: a single flash that comes back.
    static constexpr float kDefaultFlashCount = 2.0f;

    // Progress at `time` seconds into `duration` seconds. time <= 0 gives 0 and time >= duration
    // gives the curve's end (1; for flashes 0 or 1 by the count's parity), so a finished tween
    // lands exactly on its end value. A zero duration counts as finished. Values outside the
    // enum's range evaluate as kDefaultEase.
    static float Evaluate(Ease ease, float time, float duration, float overshootOrAmplitude, float period);
    // Normalized time in [0, 1] with the default parameters (overshoot 1.70158, amplitude 1,
    // Penner's default period, two flashes).
    static float Evaluate(Ease ease, float t);

    // The first parameter a tween gets when SetEase names only the ease.
    static float DefaultParameter(Ease ease);
    static bool IsValid(int ease) { return ease >= 0 && ease <= static_cast<int>(Ease::InOutFlash); }
    static const char* Name(Ease ease);
};

}  // namespace engine
