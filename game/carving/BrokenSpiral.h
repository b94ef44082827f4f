#pragma once
// BrokenSpiral: a shaving that broke off its trunk and flies free, its grown line mesh as a
// dynamic body (the spiral that broke it sets its collider, mass and velocity and destroys it
// after a delay). Fire burns it: a contact with a Killer of type FIRE destroys it at once.
//
// Frame phases: contacts after each physics step; DestroySpiral from any phase (the object goes
// at the end of the frame).
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/util/GameCommon.h"

namespace game {

class BrokenSpiral : public ComponentT<BrokenSpiral> {
public:
    Ref<Collider> m_Collider;
    Ref<Rigidbody> m_Rigidbody;

    // The collider set by the break, else the first collider on the object or below it.
    Collider* collider();
    // The rigid body set by the break, else the one on the object.
    Rigidbody* rb();

    // A spiral-destroyed burst at the broken spiral, then its object is destroyed.
    void DestroySpiral(Vector3 _Velocity, Vector3 _Size);
    // The same with the body's velocity and the collider's bounds size.
    void DestroySpiral();

    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider* other) override;

private:
    void BurnIfFire(GameObject* other);
};

}  // namespace game
