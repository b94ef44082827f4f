/*
 * Forwards static calls to the PhysicsWorld service of the current runtime and holds no state of
 * its own. Whatever is set through it therefore belongs to that runtime's world.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
// Looked up on each call instead of cached, so a change of current runtime leaves no stale
// reference behind. A runtime must be current.
PhysicsWorld& World() {
    return Runtime::Current().Service<PhysicsWorld>();
}
}  // namespace

Vector3 Physics::gravity() {
    return World().gravity();
}

void Physics::SetGravity(Vector3 gravity) {
    World().SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    World().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return World().filter().GetIgnoreLayerCollision(layerA, layerB);
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    World().IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(Collider* a, Collider* b) {
    return World().filter().GetIgnoreCollision(a, b);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, unsigned layerMask,
                      bool hitTriggers) {
    return World().Raycast(ray, hit, maxDistance, layerMask, hitTriggers);
}

}  // namespace engine
