/*
 * Ends a loose shaving with a burst effect when it touches fire. Collisions and trigger overlaps
 * both lead to BurnIfFire, which searches the other object for a FIRE killer and calls
 * DestroySpiral.
 */
#include "game/carving/BrokenSpiral.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collision.h"
#include "game/fx/EffectsManager.h"
#include "game/knife/Killer.h"

namespace game {

REGISTER_COMPONENT(BrokenSpiral);

Collider* BrokenSpiral::collider() {
    // Searched only while unset, so a collider assigned beforehand wins and the result is kept.
    if (!m_Collider) m_Collider = GetComponentInChildren<Collider>(true);
    return m_Collider.get();
}

Rigidbody* BrokenSpiral::rb() {
    if (!m_Rigidbody) m_Rigidbody = GetComponent<Rigidbody>();
    return m_Rigidbody.get();
}

void BrokenSpiral::DestroySpiral(Vector3 _Velocity, Vector3 _Size) {
    if (EffectsManager* effects = EffectsManager::instance)
        effects->CreateSpiralDestroyed(transform()->position(), transform()->rotation(), _Size, _Velocity);
    Destroy(gameObject());
}

void BrokenSpiral::DestroySpiral() {
    const Rigidbody* body = rb();
    const Collider* c = collider();
    // A missing body or collider counts as zero velocity or size, and the destruction still goes
    // ahead.
    DestroySpiral(body ? body->velocity() : Vector3::zero, c ? c->bounds().size() : Vector3::zero);
}

void BrokenSpiral::BurnIfFire(GameObject* other) {
    // Destruction is deferred, so further contacts may arrive in the same frame; this check stops
    // a second burst.
    if (!other || gameObject()->destroyRequested()) return;
    for (Killer* killer : other->GetComponents<Killer>())
        if (killer->type() == KillerType::FIRE) {
            DestroySpiral();
            return;
        }
}

void BrokenSpiral::OnCollisionEnter(const Collision& collision) {
    BurnIfFire(collision.gameObject());
}

void BrokenSpiral::OnTriggerEnter(Collider* other) {
    BurnIfFire(other ? other->gameObject() : nullptr);
}

}  // namespace game
