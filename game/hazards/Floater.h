#pragma once
// Floater: buoyancy for a floating body (the knife once drowned, long broken spirals). The body is
// approximated by the eight corners of its collider's box; each physics step every corner under
// the water surface is pushed up by its share of the submersion (Archimedes on the box's
// submerged fraction) and slowed by a water drag that grows with the corner's speed.
//
// The water is `water`, or the scene's last WaterFloating when none is set; without any water the
// surface is at `offset` with density 2. ImmersionControl, when not 0, scales the water density
// so that the body floats with that fraction of its box under water whatever its mass.
//
// Units: scene units, seconds; forces in the engine's plain force mode. Frame phases:
// FixedUpdate (nothing while disabled, without body or collider, or on a kinematic body); the
// water events are raised inside it.
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/util/GameCommon.h"

namespace game {

class WaterFloating;

class Floater : public ComponentT<Floater> {
public:
    template <class V>
    void Fields(V& v) {
        v("floaterCollider", floaterCollider);
        v("floaterRigidbody", floaterRigidbody);
        v("water", water);
        v("viscosityBySpeed", viscosityBySpeed);
        v("offset", offset);
        v("ImmersionControl", ImmersionControl);
    }
    Ref<Collider> floaterCollider;    // its box gives the corners and the volume
    Ref<Rigidbody> floaterRigidbody;  // receives the forces
    Ref<WaterFloating> water;         // WaterFloating::main when not set
    // Drag coefficient per unit of a corner's speed along one axis.
    AnimationCurve viscosityBySpeed = AnimationCurve::Linear(0.0f, 1.0f, 1000.0f, 100.0f);
    float offset = 0.0f;            // added to the water height
    float ImmersionControl = 0.0f;  // wanted immersed fraction; 0: the body's natural density

    struct Buoy {
        Vector3 LocalPosition;
        Vector3 WorldPosition;
        Vector3 PreviousPosition;
        Vector3 Speed;
        bool inWater = false;
        float Depth = 0.0f;  // world y minus the water height; negative when submerged
        float ForceFactor = 0.0f;
        bool IsInit = false;
    };

    // ---- State ----
    bool inWater = false;
    Event<> OnWaterEnter;
    Event<> OnWaterExit;
    std::vector<Buoy> buoys;
    bool IsBuoyInit = false;
    float ArchimedesPush = 0.0f;
    float VolumeTotal = 0.0f;
    float VolumeInWater = 0.0f;
    float ImmersionRate = 0.0f;
    float densityFactor = 1.0f;

    WaterFloating* waterSurface() const;
    float waterHeight() const;
    float waterDensity() const;
    float density() const { return waterDensity() * densityFactor; }

    // The corner signs of corner i (0..7): (+,+,+), (+,+,-), (+,-,+), ... (-,-,-).
    static Vector3 CornerSigns(int i);

    void FixedUpdate() override;

private:
    void ComputeCorners(float dt);
};

}  // namespace game
