#include "game/carving/SpiralConstructionCollider.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/carving/Spiral.h"
#include "game/carving/SpiralsHolder.h"
#include "game/carving/Trunk.h"
#include "game/flow/Controler.h"
#include "game/hazards/Wall.h"
#include "game/fx/HapticManager.h"
#include "game/knife/DrawKnifePhysics.h"
#include "game/knife/Killer.h"
#include "game/lines/RidableLine.h"

namespace game {

REGISTER_COMPONENT(SpiralConstructionCollider);

namespace {

bool CarriesFire(GameObject* object) {
    if (!object) return false;
    for (Killer* killer : object->GetComponents<Killer>())
        if (killer->type() == KillerType::FIRE) return true;
    return false;
}

}  // namespace

void SpiralConstructionCollider::StopRoutine(float s) {
    if (HapticManager* haptics = HapticManager::instance) haptics->HeavyImpact(20, 0.5f);
    if (Controler* controller = Controler::instance) {
        controller->GrowDrawKnife();
        controller->LockControls(s);
    }
    SpiralsHolder* holder = spiral ? spiral->spiralsHolder.get() : nullptr;
    if (!holder) return;
    RidableLine* line = holder->ridableLine.get();
    if (line)
        if (DrawKnifePhysics* knife = line->drawKnife.get()) knife->StopDigging(s);
    if (Trunk* trunk = holder->trunk.get(); line && trunk)
        trunk->Dig(Vector2(line->x, line->scale() / 2.0f + 0.1f));
}

void SpiralConstructionCollider::OnTriggerEnter(Collider* other) {
    Spiral* own = spiral.get();
    if (!own || !other) return;
    SpiralsHolder* holder = own->spiralsHolder.get();
    // Fire: the cut stops and every shaving of the holder burns.
    if (CarriesFire(other->gameObject())) {
        StopRoutine(0.4f);
        const Vector3 v = own->velocity;
        const LineMeshRenderer* line = own->lineMeshRenderer.get();
        const Vector3 z = line && line->mesh ? line->mesh->bounds().size() : Vector3::zero;
        if (holder)
            for (BrokenSpiral* broken :
                 holder->BreakSpirals(Vector3::zero, 0.0f, 1.0f, 10.0f, ColliderType::DISABLE))
                if (broken) broken->DestroySpiral(v, z);
    }
    // Wall: recognised by the Wall on the body of the collider touched. The cut stops and the
    // shavings are thrown back off the wall with a random spin.
    Rigidbody* body = other->attachedRigidbody();
    if (body && body->gameObject()->GetComponent<Wall>()) {
        StopRoutine(0.5f);
        const Vector3 v = own->velocity;
        const Vector3 force(v.x, own->breakForce.y, -0.8f * v.z);
        if (holder)
            for (BrokenSpiral* broken : holder->BreakSpirals(force, 0.0f, 1.0f, 10.0f, ColliderType::AUTO))
                if (broken)
                    if (Rigidbody* rb = broken->rb())
                        rb->AddTorque(Vector3(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f),
                                              Random::Range(-1.0f, 1.0f)),
                                      ForceMode::VelocityChange);
    }
}

}  // namespace game
