#pragma once
// Authored "a value, a curve, or a random pick between two" parameters of the particle system
// (start size, speed, lifetime, rates, colours). The caller supplies the draw: random01 comes from
// the shared generator (one draw per particle), so these types hold no random state and
// evaluating is a pure function.
#include <utility>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Mathf.h"

namespace engine {

enum class MinMaxCurveMode { Constant, Curve, TwoCurves, TwoConstants };

struct MinMaxCurve {
    using Mode = MinMaxCurveMode;

    Mode mode = Mode::Constant;
    float constant = 0.0f;
    float constantMin = 0.0f;
    float constantMax = 0.0f;
    AnimationCurve curve;
    AnimationCurve curveMin;
    AnimationCurve curveMax;
    float curveMultiplier = 1.0f;  // scales Curve and TwoCurves

    MinMaxCurve() = default;
    // Implicit so an authored field can be assigned a plain number.
    MinMaxCurve(float value) : constant(value) {}
    MinMaxCurve(float multiplier, AnimationCurve c)
        : mode(Mode::Curve), curve(std::move(c)), curveMultiplier(multiplier) {}
    MinMaxCurve(float multiplier, AnimationCurve lo, AnimationCurve hi)
        : mode(Mode::TwoCurves),
          curveMin(std::move(lo)),
          curveMax(std::move(hi)),
          curveMultiplier(multiplier) {}
    MinMaxCurve(float min, float max) : mode(Mode::TwoConstants), constantMin(min), constantMax(max) {}

    // time01: normalized time (a particle's age over its lifetime, or the system's cycle);
    // random01: the per-particle draw in [0, 1] that picks between the two bounds.
    float Evaluate(float time01, float random01 = 0.0f) const {
        switch (mode) {
            case Mode::Constant:
                return constant;
            case Mode::Curve:
                return curve.Evaluate(time01) * curveMultiplier;
            case Mode::TwoCurves:
                return Mathf::LerpUnclamped(curveMin.Evaluate(time01), curveMax.Evaluate(time01), random01) *
                       curveMultiplier;
            case Mode::TwoConstants:
                return Mathf::LerpUnclamped(constantMin, constantMax, random01);
        }
        return constant;
    }
};

enum class MinMaxGradientMode { Color, Gradient, TwoColors, TwoGradients, RandomColor };

struct MinMaxGradient {
    using Mode = MinMaxGradientMode;

    Mode mode = Mode::Color;
    Color color = Color::white;
    Color colorMin = Color::white;
    Color colorMax = Color::white;
    Gradient gradient;
    Gradient gradientMin;
    Gradient gradientMax;

    MinMaxGradient() = default;
    MinMaxGradient(Color c) : color(c) {}  // NOLINT
    MinMaxGradient(Gradient g) : mode(Mode::Gradient), gradient(std::move(g)) {}
    MinMaxGradient(Color lo, Color hi) : mode(Mode::TwoColors), colorMin(lo), colorMax(hi) {}
    MinMaxGradient(Gradient lo, Gradient hi)
        : mode(Mode::TwoGradients), gradientMin(std::move(lo)), gradientMax(std::move(hi)) {}

    // RandomColor ignores time01 and samples gradient at random01: a random colour from the ramp.
    Color Evaluate(float time01, float random01 = 0.0f) const {
        switch (mode) {
            case Mode::Color:
                return color;
            case Mode::Gradient:
                return gradient.Evaluate(time01);
            case Mode::TwoColors:
                return Color::LerpUnclamped(colorMin, colorMax, random01);
            case Mode::TwoGradients:
                return Color::LerpUnclamped(gradientMin.Evaluate(time01), gradientMax.Evaluate(time01),
                                            random01);
            case Mode::RandomColor:
                return gradient.Evaluate(random01);
        }
        return color;
    }
};

}  // namespace engine
