/*
 * Draws a circle whose radius, width and transparency each have an immediate setter and a Change
 * method that only records a target and a time. Update moves each active channel one step and
 * passes the result through the same setter, so the stored value and the line stay in step. A
 * setter called during a smoothing does not end it: the channel goes on from the new value.
 */
#include "game/fx/CircleScript.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(CircleScript);

void CircleScript::Awake() {
    Line.Reset(GetComponent<LineRenderer>());
}

// The number of points comes from the line and is never changed here. With 4 points and r = 2,
// point 1 lands at (0, 2, 0); with none, only Radius is stored.
void CircleScript::SetRadius(float r) {
    Radius = r;
    LineRenderer* line = Line.get();
    if (!line) return;
    const int n = line->positionCount();
    for (int i = 0; i < n; ++i) {
        const float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
        line->SetPosition(i, Vector3(std::cos(a) * r, std::sin(a) * r, 0.0f));
    }
}

void CircleScript::SetWidth(float w) {
    Width = w;
    if (LineRenderer* line = Line.get()) line->widthMultiplier = w;
}

void CircleScript::SetTransparency(float a) {
    Transparency = a;
    LineRenderer* line = Line.get();
    if (!line) return;
    const Color c = line->startColor();
    line->SetStartColor(Color(c.r, c.g, c.b, a));
    line->SetEndColor(Color(c.r, c.g, c.b, a));
}

// RadiusVelocity is left alone, so a new target given midway carries on from the current speed
// without a jolt.
void CircleScript::ChangeRadius(float NewRadius, float SmoothTime) {
    DoRadius = true;
    RadiusTarget = NewRadius;
    SmoothTimeRadius = SmoothTime;
}

void CircleScript::ChangeWidth(float NewWidth, float SmoothTime) {
    DoWidth = true;
    WidthTarget = NewWidth;
    SmoothTimeWidth = SmoothTime;
}

void CircleScript::ChangeTransparency(float NewTransparency, float SmoothTime) {
    DoTransparency = true;
    TransparencyTarget = NewTransparency;
    SmoothTimeTransparency = SmoothTime;
}

namespace {
// One frame of a smoothing channel: true while it keeps going.
bool Smooth(float& value, float target, float& velocity, float smoothTime, float dt) {
    // Damping only creeps towards its target, so within 0.001 the value snaps to it and the
    // channel ends.
    if (std::fabs(value - target) > 0.001f) {
        value = Mathf::SmoothDamp(value, target, velocity, smoothTime, Mathf::Infinity, dt);
        return true;
    }
    value = target;
    return false;
}
}  // namespace

void CircleScript::Update() {
    const float dt = Time::deltaTime();
    if (DoRadius) {
        float r = Radius;
        DoRadius = Smooth(r, RadiusTarget, RadiusVelocity, SmoothTimeRadius, dt);
        // Also runs on the frame the channel ends, which brings the exact target to the line.
        SetRadius(r);
    }
    if (DoWidth) {
        float w = Width;
        DoWidth = Smooth(w, WidthTarget, WidthVelocity, SmoothTimeWidth, dt);
        SetWidth(w);
    }
    if (DoTransparency) {
        float a = Transparency;
        DoTransparency = Smooth(a, TransparencyTarget, TransparencyVelocity, SmoothTimeTransparency, dt);
        SetTransparency(a);
    }
}

}  // namespace game
