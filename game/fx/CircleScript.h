#pragma once
// CircleScript: a circle drawn by the line renderer on its object (the points in its local XY
// plane), whose radius, width and transparency can be set at once or smoothed towards a target
// (critically damped, about `smooth time` seconds to arrive). Used by the converging rings of the
// fever and by the fever's explosion circle.
//
// Frame phases: Awake finds the line; Update moves the smoothing channels (game time).
#include "engine/render/LineRenderer.h"
#include "game/util/GameCommon.h"

namespace game {

class CircleScript : public ComponentT<CircleScript> {
public:
    Ref<LineRenderer> Line;
    bool DoRadius = false, DoWidth = false, DoTransparency = false;
    float Radius = 0.0f, Width = 0.0f, Transparency = 0.0f;
    float RadiusTarget = 0.0f, WidthTarget = 0.0f, TransparencyTarget = 0.0f;
    float SmoothTimeRadius = 0.0f, SmoothTimeWidth = 0.0f, SmoothTimeTransparency = 0.0f;
    float RadiusVelocity = 0.0f, WidthVelocity = 0.0f, TransparencyVelocity = 0.0f;

    // Point i of the line's n points goes to (cos 2 pi i / n, sin 2 pi i / n, 0) x r.
    void SetRadius(float r);
    // The line's width multiplier.
    void SetWidth(float w);
    // Both colours become the start colour's red, green and blue with alpha a.
    void SetTransparency(float a);
    void ChangeRadius(float NewRadius, float SmoothTime);
    void ChangeWidth(float NewWidth, float SmoothTime);
    void ChangeTransparency(float NewTransparency, float SmoothTime);

    void Awake() override;
    void Update() override;
};

}  // namespace game
