#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfPi = kPi / 2.0;
constexpr double kTwoPi = kPi * 2.0;

double OutBounce(double t) {
    if (t < 1.0 / 2.75) return 7.5625 * t * t;
    if (t < 2.0 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

double InBounce(double t) {
    return 1.0 - OutBounce(1.0 - t);
}

// Penner's elastic with c = 1 and d = 1: the period arrives already divided by the duration.
// s is the phase that makes the curve pass through 0 (in) or 1 (out) at the ends.
void ElasticShape(double& a, double p, double& s) {
    if (a < 1.0) {
        a = 1.0;
        s = p / 4.0;
    } else {
        s = p / kTwoPi * std::asin(1.0 / a);
    }
}

double InElastic(double t, double a, double p) {
    double s;
    ElasticShape(a, p, s);
    t -= 1.0;
    return -(a * std::pow(2.0, 10.0 * t) * std::sin((t - s) * kTwoPi / p));
}

double OutElastic(double t, double a, double p) {
    double s;
    ElasticShape(a, p, s);
    return a * std::pow(2.0, -10.0 * t) * std::sin((t - s) * kTwoPi / p) + 1.0;
}

double InOutElastic(double t, double a, double p) {
    double s;
    ElasticShape(a, p, s);
    t = t * 2.0 - 1.0;
    if (t < 0.0) return -0.5 * (a * std::pow(2.0, 10.0 * t) * std::sin((t - s) * kTwoPi / p));
    return a * std::pow(2.0, -10.0 * t) * std::sin((t - s) * kTwoPi / p) * 0.5 + 1.0;
}

double InOutQuad(double t) {
    if (t < 0.5) return 2.0 * t * t;
    t = t * 2.0 - 2.0;
    return -0.5 * (t * t - 2.0);
}

int FlashCount(float overshoot) {
    double n = std::nearbyint(overshoot);
    if (!(n >= 1.0)) return 1;  // also catches NaN
    if (n > 1e6) return 1000000;
    return static_cast<int>(n);
}

// One leg per flash, alternating direction; w is already time-warped.
double FlashLegs(double w, int count) {
    double s = w * count;
    int leg = static_cast<int>(std::floor(s));
    if (leg >= count) leg = count - 1;
    if (leg < 0) leg = 0;
    double f = s - leg;
    return (leg % 2 == 0) ? f : 1.0 - f;
}

// Interior of every curve: 0 < t < 1.
double Interior(Ease ease, double t, double duration, double param, double period) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0 - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5 * (std::cos(kPi * t) - 1.0);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.0);
        case Ease::InOutQuad:
            return InOutQuad(t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            t -= 1.0;
            return t * t * t + 1.0;
        case Ease::InOutCubic:
            t *= 2.0;
            if (t < 1.0) return 0.5 * t * t * t;
            t -= 2.0;
            return 0.5 * (t * t * t + 2.0);
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            t -= 1.0;
            return -(t * t * t * t - 1.0);
        case Ease::InOutQuart:
            t *= 2.0;
            if (t < 1.0) return 0.5 * t * t * t * t;
            t -= 2.0;
            return -0.5 * (t * t * t * t - 2.0);
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            t -= 1.0;
            return t * t * t * t * t + 1.0;
        case Ease::InOutQuint:
            t *= 2.0;
            if (t < 1.0) return 0.5 * t * t * t * t * t;
            t -= 2.0;
            return 0.5 * (t * t * t * t * t + 2.0);
        case Ease::InExpo:
            return std::pow(2.0, 10.0 * (t - 1.0));
        case Ease::OutExpo:
            return 1.0 - std::pow(2.0, -10.0 * t);
        case Ease::InOutExpo:
            t *= 2.0;
            if (t < 1.0) return 0.5 * std::pow(2.0, 10.0 * (t - 1.0));
            return 0.5 * (2.0 - std::pow(2.0, -10.0 * (t - 1.0)));
        case Ease::InCirc:
            return -(std::sqrt(1.0 - t * t) - 1.0);
        case Ease::OutCirc:
            t -= 1.0;
            return std::sqrt(1.0 - t * t);
        case Ease::InOutCirc:
            t *= 2.0;
            if (t < 1.0) return -0.5 * (std::sqrt(1.0 - t * t) - 1.0);
            t -= 2.0;
            return 0.5 * (std::sqrt(1.0 - t * t) + 1.0);
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic: {
            double p = duration > 0.0 ? period / duration : 0.0;
            if (!(p > 0.0)) p = ease == Ease::InOutElastic ? 0.3 * 1.5 : 0.3;
            if (ease == Ease::InElastic) return InElastic(t, param, p);
            if (ease == Ease::OutElastic) return OutElastic(t, param, p);
            return InOutElastic(t, param, p);
        }
        case Ease::InBack:
            return t * t * ((param + 1.0) * t - param);
        case Ease::OutBack:
            t -= 1.0;
            return t * t * ((param + 1.0) * t + param) + 1.0;
        case Ease::InOutBack: {
            double s = param * 1.525;
            t *= 2.0;
            if (t < 1.0) return 0.5 * (t * t * ((s + 1.0) * t - s));
            t -= 2.0;
            return 0.5 * (t * t * ((s + 1.0) * t + s) + 2.0);
        }
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5) return InBounce(t * 2.0) * 0.5;
            return OutBounce(t * 2.0 - 1.0) * 0.5 + 0.5;
        case Ease::Flash:
            return FlashLegs(t, FlashCount(static_cast<float>(param)));
        case Ease::InFlash:
            return FlashLegs(t * t, FlashCount(static_cast<float>(param)));
        case Ease::OutFlash:
            return FlashLegs(-t * (t - 2.0), FlashCount(static_cast<float>(param)));
        case Ease::InOutFlash:
            return FlashLegs(InOutQuad(t), FlashCount(static_cast<float>(param)));
        case Ease::Unset:
            break;
    }
    return Interior(kDefaultEase, t, duration, param, period);
}

bool IsFlash(Ease ease) {
    return ease == Ease::Flash || ease == Ease::InFlash || ease == Ease::OutFlash || ease == Ease::InOutFlash;
}

}  // namespace

float Easing::Evaluate(Ease ease, float time, float duration, float overshootOrAmplitude, float period) {
    if (!IsValid(static_cast<int>(ease)) || ease == Ease::Unset) ease = kDefaultEase;
    if (duration <= 0.0f || time >= duration) {
        if (IsFlash(ease)) return FlashCount(overshootOrAmplitude) % 2 == 0 ? 0.0f : 1.0f;
        return 1.0f;
    }
    if (time <= 0.0f) return 0.0f;
    double t = static_cast<double>(time) / static_cast<double>(duration);
    return static_cast<float>(Interior(ease, t, duration, overshootOrAmplitude, period));
}

float Easing::Evaluate(Ease ease, float t) {
    return Evaluate(ease, t, 1.0f, DefaultParameter(ease), 0.0f);
}

float Easing::DefaultParameter(Ease ease) {
    switch (ease) {
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic:
            return 1.0f;
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash:
            return kDefaultFlashCount;
        default:
            return kDefaultOvershoot;
    }
}

const char* Easing::Name(Ease ease) {
    static const char* const kNames[] = {
        "Unset",      "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",
        "OutQuad",    "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",
        "OutQuart",   "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",
        "OutExpo",    "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic",
        "OutElastic", "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",
        "OutBounce",  "InOutBounce",  "Flash",   "InFlash",  "OutFlash",   "InOutFlash",
    };
    int i = static_cast<int>(ease);
    return IsValid(i) ? kNames[i] : "Invalid";
}

}  // namespace engine
