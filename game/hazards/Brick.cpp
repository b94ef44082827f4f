/*
 * Holds a brick still while its wall arrives, then watches its joint. Awake and Start save the
 * authored physics settings before overriding them, and the start sequence puts them back. From
 * then on FixedUpdate turns a lost joint into a report to the wall followed by Break.
 */
#include "game/hazards/Brick.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/hazards/Wall.h"

namespace game {

REGISTER_COMPONENT(Brick);

void Brick::Awake() {
    if (Collider* c = brickCollider.get()) {
        initColliderEnable = c->enabled();
        c->SetEnabled(false);
    }
}

void Brick::Start() {
    // The search starts at the parent; with no Wall above it, FixedUpdate never acts on the brick.
    Transform* parent = transform()->parent();
    wall = parent ? parent->gameObject()->GetComponentInParent<Wall>() : nullptr;
    Rigidbody* body = brickRigidbody.get();
    if (body) {
        requestKinematic = body->isKinematic();
        requestInterpolation = body->interpolation();
        body->SetIsKinematic(true);
        body->SetInterpolation(RigidbodyInterpolation::None);
    }
    // The callback runs a second later, so it checks this reference in case the brick has gone.
    Ref<Brick> self(this);
    m_StartSequence = NewSequence().SetTarget(this);
    m_StartSequence.AppendInterval(1.0f).AppendCallback([self] {
        if (!self) return;
        if (Rigidbody* b = self->brickRigidbody.get()) {
            b->SetIsKinematic(self->requestKinematic);
            b->SetInterpolation(self->requestInterpolation);
            // Put to sleep so that the restored body rests until something wakes it.
            b->Sleep();
        }
        if (Collider* c = self->brickCollider.get()) c->SetEnabled(self->initColliderEnable);
    });
}

void Brick::FixedUpdate() {
    Wall* owner = wall.get();
    // Calling Break directly also sets `broken`, so such a brick is never reported from here.
    if (!owner || broken) return;
    if (breakOnNextFixedFrame) {
        // The wall is told first, while `broken` is still false.
        owner->BrickBroken(this);
        Break();
        breakOnNextFixedFrame = false;
    }
    if (!fixedJoint) breakOnNextFixedFrame = true;
}

void Brick::Break() {
    if (FixedJoint* joint = fixedJoint.get()) {
        joint->SetEnabled(false);  // off now; the component itself goes at the end of the frame
        Destroy(joint);
    }
    fixedJoint = nullptr;
    broken = true;
    if (Rigidbody* body = brickRigidbody.get()) body->WakeUp();
}

void Brick::OnDisable() {
    m_StartSequence.Kill();
}

}  // namespace game
