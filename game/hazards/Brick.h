#pragma once
// Brick: one brick of a Wall, a rigid body held in the wall by a breakable fixed joint (the
// physics engine destroys the joint when its authored break force is exceeded). For its first
// second a brick neither moves nor collides, so a wall arriving with its section settles first.
// A brick whose joint is gone is reported to the wall one physics step after the loss is first
// seen, then breaks.
//
// Frame phases: Awake switches the collider off; Start finds the wall and starts the one-second
// freeze (a tween sequence on game time); FixedUpdate watches the joint.
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Sequence.h"
#include "game/util/GameCommon.h"

namespace game {

class Wall;

class Brick : public ComponentT<Brick> {
public:
    template <class V>
    void Fields(V& v) {
        v("brickRigidbody", brickRigidbody);
        v("brickCollider", brickCollider);
        v("fixedJoint", fixedJoint);
    }
    Ref<Rigidbody> brickRigidbody;
    Ref<Collider> brickCollider;
    Ref<FixedJoint> fixedJoint;  // holds the brick in the wall until it breaks

    // ---- State ----
    Ref<Wall> wall;  // found among the ancestors on the first frame
    bool broken = false;
    bool requestKinematic = false;  // the body's authored kinematic flag
    RigidbodyInterpolation requestInterpolation = RigidbodyInterpolation::None;
    bool initColliderEnable = false;  // the collider's authored enabled state
    bool breakOnNextFixedFrame = false;

    // Destroys the joint (if any) and marks the brick broken; the body is woken so a brick put to
    // sleep after the freeze falls once nothing holds it.
    void Break();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    Sequence m_StartSequence;
};

}  // namespace game
