/*
 * Makes a rigid body float by pushing up at the submerged corners of its collider's box. Each
 * physics step finds the submerged volume, derives one total push from it, and shares that among
 * the corners by depth, with drag taken from each corner's own speed. ComputeCorners relies on the
 * positions left by the previous step, and the enter and exit events come last.
 */
#include "game/hazards/Floater.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Physics.h"
#include "game/hazards/WaterFloating.h"
#include "game/util/MyLib.h"

namespace game {

REGISTER_COMPONENT(Floater);

// The floater's own `water` wins over the shared one; with neither, the surface lies at `offset`
// and the density is 2.
WaterFloating* Floater::waterSurface() const {
    return water ? water.get() : WaterFloating::main;
}

float Floater::waterHeight() const {
    const WaterFloating* w = waterSurface();
    return w ? w->height() + offset : offset;
}

float Floater::waterDensity() const {
    const WaterFloating* w = waterSurface();
    return w ? w->density : 2.0f;
}

// Bits 0 and 1 pick the z and y sides, and the upper four indices take negative x: corner 5 gives
// (-1, 1, -1).
Vector3 Floater::CornerSigns(int i) {
    return Vector3(i < 4 ? 1.0f : -1.0f, (i & 2) ? -1.0f : 1.0f, (i & 1) ? -1.0f : 1.0f);
}

void Floater::ComputeCorners(float dt) {
    Collider* c = floaterCollider.get();
    const Bounds local = MyLib::GetColliderLocalBounds(c);
    const float surface = waterHeight();
    float submersion = 0.0f;
    for (int i = 0; i < static_cast<int>(buoys.size()); ++i) {
        Buoy& b = buoys[static_cast<size_t>(i)];
        b.LocalPosition = local.center + Vector3::Scale(CornerSigns(i), local.extents);
        b.PreviousPosition = b.WorldPosition;
        b.WorldPosition = c->transform()->TransformPoint(b.LocalPosition);
        b.Speed = dt > 0.0f ? (b.WorldPosition - b.PreviousPosition) / dt : Vector3::zero;
        // Negative below the surface.
        b.Depth = b.WorldPosition.y - surface;
        b.inWater = b.Depth < 0.0f;
        b.IsInit = true;
        if (b.inWater) submersion += b.Depth;
    }
    // Shares add up to 1: depths of -1 and -3 give 0.25 and 0.75, so the deeper side is pushed
    // harder. Dry corners skip the division, which would be 0 / 0 with the whole box above water.
    for (Buoy& b : buoys)
        b.ForceFactor = b.inWater ? b.Depth / submersion : 0.0f;
}

void Floater::FixedUpdate() {
    Rigidbody* body = floaterRigidbody.get();
    Collider* c = floaterCollider.get();
    if (!body || !c || body->isKinematic()) return;
    const float dt = Time::fixedDeltaTime();

    // 1. The corners start where they are, so the first step sees no speed.
    if (!IsBuoyInit) {
        buoys.assign(8, Buoy());
        // Speeds from this pass are meaningless, having no earlier position; the second pass in
        // step 4 replaces them with zero.
        ComputeCorners(dt);
        for (Buoy& b : buoys)
            b.PreviousPosition = b.WorldPosition;
        IsBuoyInit = true;
    }

    // 2. Volumes from the box and its submerged fraction.
    const Bounds world = c->bounds();
    const float boxHeight = world.size().y;
    // A box 2 high with its bottom 1 below the surface gives 0.5.
    ImmersionRate = boxHeight > 0.0f ? Mathf::Clamp01((waterHeight() - world.min().y) / boxHeight) : 0.0f;
    const Vector3 size = MyLib::GetColliderLocalBounds(c).size();
    const Vector3 scale = c->transform()->lossyScale();
    VolumeTotal = size.x * scale.x * size.y * scale.y * size.z * scale.z;
    VolumeInWater = ImmersionRate * VolumeTotal;

    // 3. A density that makes the wanted fraction float.
    const float rho = waterDensity();
    if (ImmersionControl == 0.0f)
        densityFactor = 1.0f;
    else
        densityFactor = body->mass() / (VolumeTotal * ImmersionControl * rho);
    // With ImmersionControl set, the push equals the weight when ImmersionRate matches it. For
    // mass 2, volume 1, density 2 and control 0.5 the factor is 2, so half under water the push is
    // 2 * 2 * 0.5 = 2 times gravity.
    ArchimedesPush = densityFactor * rho * VolumeInWater * -Physics::gravity().y;

    // 4.
    if (buoys.size() == 8) ComputeCorners(dt);

    // 5. Push and drag per submerged corner.
    for (const Buoy& b : buoys) {
        if (!b.inWater) continue;
        Vector3 f;
        for (int k = 0; k < 3; ++k) {
            const float speed = b.Speed[k];
            // The push acts on y alone, while drag opposes the corner's speed on each axis
            // separately.
            f[k] = Vector3::up[k] * ArchimedesPush * b.ForceFactor -
                   b.ForceFactor * viscosityBySpeed.Evaluate(std::fabs(speed)) * speed * VolumeInWater * rho *
                       densityFactor;
        }
        // A box of zero volume can turn the factor infinite and the force into NaN, which must not
        // reach the body.
        if (!std::isfinite(f.x) || !std::isfinite(f.y) || !std::isfinite(f.z)) continue;
        body->AddForceAtPosition(f, b.WorldPosition, ForceMode::Force);
    }

    // 6.
    const bool now = VolumeInWater > 0.0f;
    // Events fire only when the state changes, not on every step spent in the water.
    if (now != inWater) {
        inWater = now;
        if (now)
            OnWaterEnter.Invoke();
        else
            OnWaterExit.Invoke();
    }
}

}  // namespace game
