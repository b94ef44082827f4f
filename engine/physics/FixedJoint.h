#pragma once
// FixedJoint: locks its object's body to another body (connectedBody) or, without one, to the
// world, in the relative pose they have when the joint is first simulated.
//
// breakForce (newtons; infinite by default) is compared after each step with the force the joint
// carried, measured as the applied impulse divided by the fixed step. Above it the joint breaks:
// components on the joint's object implementing IJointBreakHandler get OnJointBreak(force), then
// the joint is destroyed at once, so Refs to it read as empty from the next line of code on.
//
// Needs a Rigidbody on the same object; the two linked bodies do not collide with each other.
// If the connected body is destroyed the joint holds the body to the world instead.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Mathf.h"

class btTypedConstraint;
struct btJointFeedback;

namespace engine {

class Rigidbody;
class PhysicsWorld;

class FixedJoint : public ComponentT<FixedJoint> {
public:
    template <class V>
    void Fields(V& v) {
        v("breakForce", breakForce_);
        v("connectedBody", connectedBody_);
    }

    FixedJoint();
    ~FixedJoint() override;

    float breakForce() const { return breakForce_; }
    void SetBreakForce(float force);
    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    void SetConnectedBody(Rigidbody* body);
    // The force the joint carried in the last physics step (0 before it is simulated).
    float currentForce() const { return currentForce_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    float breakForce_ = Mathf::Infinity;
    Ref<Rigidbody> connectedBody_;

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btTypedConstraint> constraint_;
    std::unique_ptr<btJointFeedback> feedback_;
    Rigidbody* linkedA_ = nullptr;
    Rigidbody* linkedB_ = nullptr;
    float currentForce_ = 0;
    bool missingBodyLogged_ = false;
};

}  // namespace engine
