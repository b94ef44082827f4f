#pragma once
// PhysicsWorld: the Bullet world behind the engine's bodies, colliders and joints. One per
// runtime, created on first use as Runtime::Current().Service<PhysicsWorld>(); components
// register themselves when enabled. Game code normally talks to the Physics facade instead.
//
// Every fixed step (Phase::PhysicsStep, after every FixedUpdate) runs, in this order:
//   1. sync: colliders and bodies whose Transform changed since the last step follow it. Static
//      colliders and kinematic bodies move there (a kinematic body sweeps, so contacts see it
//      move; a static collider teleports and wakes the sleeping bodies it reaches); a dynamic
//      body whose Transform was written is teleported (velocity kept). Changed
//      compounds (child collider enabled, disabled, moved, rescaled) are rebuilt; mesh data is
//      applied. Queued forces, drag, axis locks and kinematic targets go into Bullet;
//   2. simulate one step of Time::fixedDeltaTime() (no substeps). Deterministic: Bullet's
//      deterministic overlapping pairs are on, the solver's random order is off, and every list
//      we walk is in registration order;
//   3. read back body poses; bodies without interpolation write them to their Transforms;
//   4. break joints whose force exceeded their breakForce (OnJointBreak, then the joint is
//      destroyed);
//   5. contact messages (see ContactTracker.h).
// After the frame's steps (Phase::PostPhysics) interpolated bodies write the pose between their
// last two steps to their Transforms. Time scale 0 runs no steps, so nothing moves.
//
// Compound bodies and per-child filtering: a body has ONE Bullet rigid body whose shape is a
// compound of its solid colliders (or the single collider's shape when that is all it has and it
// sits on the centre of mass). Layer and ignored-pair filtering per child shape is a custom
// filter: Bullet's compound narrowphase asks our callbacks about each child pair, and the layer
// is read from each child collider's own object at that moment. When a collider's layer, the
// matrix or an ignored pair changes, the pairs of the objects involved are flushed so no stale
// contact survives. Trigger colliders under a body are separate Bullet objects without
// response that ride along with the body, because Bullet decides contact response per object,
// not per child.
//
// Rebuilding shapes keeps contacts: a collider or body whose shape is replaced by one of the same
// kind (a mesh fed every frame, a compound with the same kinds of children) keeps its pairs and
// their contact points, so resting bodies see no exit and enter again; only a change of kind
// flushes them (Bullet picks the collision algorithm of a pair by shape kind). A static collider
// whose shape changed wakes the sleeping bodies it reaches, as one that moved does.
//
// Cost of a new body: its own colliders only. Colliders are indexed by owner, a body that
// appears or changes kind re-examines the colliders below it only, and the first build of a body
// that has not been stepped yet skips the pair flush (Bullet has made no algorithm for its pairs).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/RaycastHit.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
class btCollisionShape;

namespace engine {

class Collider;
class Rigidbody;
class FixedJoint;

class PhysicsWorld : public RuntimeService {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // Acceleration of every body that uses gravity, units/s^2. Default (0, -9.81, 0).
    Vector3 gravity() const { return gravity_; }
    void SetGravity(Vector3 gravity);

    CollisionFilter& filter() { return filter_; }
    void IgnoreLayerCollision(int a, int b, bool ignore);
    void IgnoreCollision(Collider* a, Collider* b, bool ignore);

    // Closest hit among the enabled colliders whose object layer is in layerMask, within
    // maxDistance, at their current transforms.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, unsigned layerMask,
                 bool hitTriggers) const;

    // One fixed step (the PhysicsStep hook calls it) and the render-pose pass (PostPhysics).
    void Step(float dt);
    void UpdateRenderPoses();

    // Registration, called by the components from OnEnable / OnDisable.
    void RegisterCollider(Collider* c);
    void UnregisterCollider(Collider* c);
    void RegisterBody(Rigidbody* b);
    void UnregisterBody(Rigidbody* b);
    void BodyFilterChanged(Rigidbody* b);
    void RegisterJoint(FixedJoint* j);
    void UnregisterJoint(FixedJoint* j);

    btDiscreteDynamicsWorld& bulletWorld() { return *world_; }

private:
    void SyncCollider(Collider* c);
    void SyncBody(Rigidbody* b, float dt);
    void RebuildBody(Rigidbody* b);
    void PlaceRidingTrigger(Collider* c);
    void ReadBack(Rigidbody* b);
    void BuildJoint(FixedJoint* j);
    void BreakJoints();
    Rigidbody* FindOwner(const Collider* c) const;
    // Moves the collider into the new owner's list (none: static).
    void SetOwner(Collider* c, Rigidbody* owner);
    // Colliders that may change owner when a body appears, goes or changes kind.
    void MarkOwnersDirtyBelow(Rigidbody* b);
    void Detach(Collider* c);
    void AddObject(Collider* c);
    void RemoveObject(Collider* c);
    void FlushPairs(btCollisionObject* o);
    void WakeBodiesNear(btCollisionObject* o);
    void FlushColliderPairs(Collider* c);
    void ShiftContactPoints(btCollisionObject* o, Vector3 centreMoved);
    void FlushBodyPairs(Rigidbody* b);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    Vector3 gravity_ = Vector3(0, -9.81f, 0);
    CollisionFilter filter_;
    ContactTracker contacts_;

    std::vector<Collider*> colliders_;  // registration order
    std::vector<Rigidbody*> bodies_;
    std::vector<FixedJoint*> joints_;
    uint32_t nextSerial_ = 1;
    bool flushAll_ = false;
    std::vector<std::unique_ptr<btCollisionShape>> retired_;
    std::vector<Collider*> solidsScratch_;
    int stepHook_ = 0;
    int renderHook_ = 0;
};

}  // namespace engine
