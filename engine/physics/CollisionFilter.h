#pragma once
// Which pairs of colliders may touch: the layer-versus-layer matrix, ignored collider pairs and
// the rules by kind of participant. Owned by the PhysicsWorld; internal to the physics module
// except through the Physics facade.
//
// Rules, checked every step for every pair Bullet's broadphase finds:
//   - two parts of the same body never touch;
//   - a body whose detectCollisions is off touches nothing;
//   - at least one side must belong to a body (static-static pairs never report);
//   - two solid colliders touch only when at least one belongs to a dynamic body (kinematic and
//     static solids pass through each other silently); a trigger needs no dynamic side, so a
//     kinematic body riding through a static trigger reports;
//   - the layers of the two colliders' own objects must collide in the matrix, and the pair must
//     not be ignored. For compound bodies this is decided per child shape inside Bullet's
//     compound narrowphase (see PhysicsWorld.h).
#include <cstdint>
#include <set>
#include <utility>

class btCollisionObject;
class btCollisionDispatcher;

namespace engine {

class Collider;

class CollisionFilter {
public:
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    void IgnoreCollision(const Collider* a, const Collider* b, bool ignore);
    bool GetIgnoreCollision(const Collider* a, const Collider* b) const;
    // Drops every ignored pair naming this collider.
    void Forget(const Collider* c);

    bool CollidersAllowed(const Collider* a, const Collider* b) const;
    bool ObjectsAllowed(const btCollisionObject* a, const btCollisionObject* b) const;

    // Routes the dispatcher's pair processing and Bullet's compound child and material hooks
    // through our rules.
    static void Install(btCollisionDispatcher& dispatcher);

private:
    void Recount();

    uint32_t ignoredLayers_[32] = {};
    bool anyIgnored_ = false;                               // fast path: nothing set, everything collides
    std::set<std::pair<uint64_t, uint64_t>> ignoredPairs_;  // instance ids, smaller first
};

}  // namespace engine
