/*
 * Keeps a Bullet dynamics world in step with the engine's transforms. Registration and setters
 * mostly leave dirty marks, which the next Step turns into shapes, collision objects and
 * constraints. Step syncs colliders first, since they mark their bodies for rebuilding, then
 * bodies, then joints, which need placed bodies; after simulating it copies poses back to the
 * transforms. Transform change versions tell the game's writes from those made here. Between
 * steps, UpdateRenderPoses blends the last two poses of interpolated bodies.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/IJointBreakHandler.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

namespace engine {

using namespace physics_detail;

namespace {
// Broadphase groups: static colliders never pair with each other, everything else pairs with all.
constexpr int kGroupMoving = btBroadphaseProxy::DefaultFilter;
constexpr int kGroupStatic = btBroadphaseProxy::StaticFilter;
constexpr int kMaskAll = btBroadphaseProxy::AllFilter;
// The XOR clears the static bit. Bullet pairs two proxies only if each one's group is in the
// other's mask, so two static colliders fail the test while a static and a moving one pass.
constexpr int kMaskStatic = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;

// Exact on purpose of detecting change: there is no tolerance, so the smallest difference counts,
// and a NaN component never compares equal.
bool SameVector(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
bool SameRotation(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// The collider's shape origin relative to its body's object (body axes, world units), composed
// from local poses so that it is exact however far from the world origin the body is.
void RelativePose(const Collider* c, Vector3 origin, const GameObject* bodyObject, Vector3& position,
                  Quaternion& rotation) {
    // Each level applies scale, then rotation, then position, and the body's own scale comes last.
    // Without rotation, an origin of (0.5, 0, 0) under a child at (1, 0, 0) with scale 2 gives 1 +
    // 2 * 0.5 = 2; a body scale of 3 makes it 6.
    Vector3 v = origin;
    Quaternion r = Quaternion::identity;
    for (const GameObject* o = c->gameObject(); o && o != bodyObject; o = o->parentObject()) {
        const Transform* t = o->transform();
        v = t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), v);
        r = t->localRotation() * r;
    }
    position = Vector3::Scale(bodyObject->transform()->lossyScale(), v);
    rotation = Quaternion::Normalize(r);
}
}  // namespace

PhysicsWorld::PhysicsWorld() {
    // Bullet keeps the raw pointers passed along here, so each of these parts must outlive the
    // world built on them.
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get());
    world_->setGravity(ToBt(gravity_));
    // Static colliders refresh their boxes when they move (SyncCollider); sleeping bodies keep theirs.
    world_->setForceUpdateAllAabbs(false);
    // Sorted pairs and a solver that does not shuffle its constraints keep the result independent
    // of pair-cache order and random numbers.
    world_->getDispatchInfo().m_deterministicOverlappingPairs = true;
    world_->getSolverInfo().m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
    CollisionFilter::Install(*dispatcher_);

    Runtime& rt = Runtime::Current();
    // Both hooks capture this, so the destructor has to remove them while a runtime still exists.
    stepHook_ = rt.AddHook(Phase::PhysicsStep, [this] { Step(Time::fixedDeltaTime()); });
    renderHook_ = rt.AddHook(Phase::PostPhysics, [this] { UpdateRenderPoses(); });
}

PhysicsWorld::~PhysicsWorld() {
    // Joints go first because their constraints refer to bodies, and bodies last because colliders
    // may still be part of their shapes. Each call erases its entry from the list, which is what
    // ends the loops.
    while (!joints_.empty())
        UnregisterJoint(joints_.back());
    while (!colliders_.empty())
        UnregisterCollider(colliders_.back());
    while (!bodies_.empty())
        UnregisterBody(bodies_.back());
    if (Runtime::HasCurrent()) {
        Runtime::Current().RemoveHook(stepHook_);
        Runtime::Current().RemoveHook(renderHook_);
    }
}

// Settings -------------------------------------------------------------------------------------------

void PhysicsWorld::SetGravity(Vector3 gravity) {
    // A gravity with a NaN or infinite component is dropped and the previous value stays, since it
    // would spread into every body's velocity.
    if (!Finite(gravity)) return;
    gravity_ = gravity;
    world_->setGravity(ToBt(gravity));
    // Bullet skips sleeping bodies here; ours all take the new value.
    for (Rigidbody* b : bodies_)
        b->ApplyGravity();
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (filter_.GetIgnoreLayerCollision(a, b) == ignore) return;
    filter_.IgnoreLayerCollision(a, b, ignore);
    // Pairs already being processed were accepted under the old matrix. The flush waits for the
    // next Step, so many matrix edits cost one pass.
    flushAll_ = true;
}

void PhysicsWorld::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (!a || !b || filter_.GetIgnoreCollision(a, b) == ignore) return;
    filter_.IgnoreCollision(a, b, ignore);
    // Existing pairs were accepted under the old rule; dropping their cached contacts makes Bullet
    // ask the filter again.
    FlushColliderPairs(a);
    FlushColliderPairs(b);
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, unsigned layerMask,
                           bool hitTriggers) const {
    bool found = false;
    // The limit shrinks with each hit, so later colliders only need to beat the closest so far. On
    // an exact tie the later one in the list wins. The caller's hit is left untouched when nothing
    // is found.
    float best = maxDistance;
    for (Collider* c : colliders_) {
        if (c->suspended_ || (c->isTrigger_ && !hitTriggers)) continue;
        int layer = c->gameObject()->layer();
        // The range check comes before the shift, because shifting a 32-bit mask by a negative
        // amount or by 32 and more is undefined. With the default mask, layer 2 yields bit 0 and
        // is skipped.
        if (layer < 0 || layer >= 32 || !((layerMask >> layer) & 1u)) continue;
        RaycastHit h;
        if (c->Raycast(ray, h, best) && h.distance <= best) {
            best = h.distance;
            hit = h;
            found = true;
        }
    }
    return found;
}

// Registration ---------------------------------------------------------------------------------------

void PhysicsWorld::RegisterCollider(Collider* c) {
    if (c->world_ == this) return;
    c->world_ = this;
    c->serial_ = nextSerial_++;
    // No Bullet object is made here. The dirty marks make the next SyncCollider find the owner and
    // build the shape, and a seen layer of -1 tells it that there is no earlier layer whose pairs
    // need flushing.
    c->mode_ = Collider::Mode::None;
    c->owner_ = nullptr;
    c->ownerDirty_ = true;
    c->shapeDirty_ = true;
    c->suspended_ = false;
    c->seenVersion_ = 0;
    c->seenLayer_ = -1;
    colliders_.push_back(c);
}

void PhysicsWorld::UnregisterCollider(Collider* c) {
    if (c->world_ != this) return;
    // Detach must run while mode and owner are still set, as it uses them to find the Bullet
    // object or the body that carries the shape.
    Detach(c);
    contacts_.Forget(c);
    filter_.Forget(c);
    std::erase(colliders_, c);
    c->world_ = nullptr;
    SetOwner(c, nullptr);
    c->mode_ = Collider::Mode::None;
}

// Keeps owner_ and the body's owned_ list in agreement. Changing one without the other would leave
// the body with a pointer to a collider it no longer has.
void PhysicsWorld::SetOwner(Collider* c, Rigidbody* owner) {
    if (c->owner_ == owner) return;
    if (c->owner_) std::erase(c->owner_->owned_, c);
    c->owner_ = owner;
    if (owner) owner->owned_.push_back(c);
}

void PhysicsWorld::MarkOwnersDirtyBelow(Rigidbody* b) {
    for (Collider* c : b->owned_)
        c->ownerDirty_ = true;
    // Colliders of the subtree owned by no body or by one further up may now belong to b.
    for (Collider* c : b->gameObject()->GetComponentsInChildren<Collider>(true))
        if (c->world_ == this) c->ownerDirty_ = true;
}

void PhysicsWorld::RegisterBody(Rigidbody* b) {
    if (b->world_ == this) return;
    b->world_ = this;
    b->serial_ = nextSerial_++;
    b->structureDirty_ = true;
    b->placed_ = false;
    bodies_.push_back(b);
    // Where the object is: a body entering the world at the origin would first pair with
    // whatever sits there, and pay for those pairs until the broadphase drops them.
    const Transform* t = b->transform();
    const Vector3 position = t->position();
    const Quaternion rotation = Quaternion::Normalize(t->rotation());
    if (Finite(position) && Finite(rotation)) b->PlaceBody(position, rotation, true);
    world_->addRigidBody(b->body_.get(), kGroupMoving, kMaskAll);
    b->inWorld_ = true;
    b->stepped_ = false;
    b->ApplyKind();  // authored values may have been loaded straight into the fields
    MarkOwnersDirtyBelow(b);
}

void PhysicsWorld::UnregisterBody(Rigidbody* b) {
    if (b->world_ != this) return;
    // A constraint must leave the world before its body does. The joint stays registered with no
    // constraint, so BuildJoint tries again on later steps.
    for (FixedJoint* j : joints_)
        if (j->linkedA_ == b || j->linkedB_ == b) {
            world_->removeConstraint(j->constraint_.get());
            j->constraint_.reset();
            j->linkedA_ = j->linkedB_ = nullptr;
        }
    // Iterates over a copy, because SetOwner erases from owned_ during the loop.
    const std::vector<Collider*> owned = b->owned_;
    for (Collider* c : owned) {
        Detach(c);
        contacts_.Forget(c);
        SetOwner(c, nullptr);
        c->mode_ = Collider::Mode::None;
        // The next sync looks for another owner further up; if there is none, the collider becomes
        // static.
        c->ownerDirty_ = true;
    }
    b->body_->setCollisionShape(b->emptyShape_.get());
    b->singleCollider_ = nullptr;
    b->children_.clear();
    world_->removeRigidBody(b->body_.get());
    b->inWorld_ = false;
    std::erase(bodies_, b);
    b->world_ = nullptr;
}

void PhysicsWorld::BodyFilterChanged(Rigidbody* b) {
    // Kinematic switches also decide whether a non-convex mesh may ride on the body.
    for (Collider* c : b->owned_)
        c->ownerDirty_ = true;
    FlushBodyPairs(b);
}

void PhysicsWorld::RegisterJoint(FixedJoint* j) {
    if (j->world_ == this) return;
    j->world_ = this;
    joints_.push_back(j);
}

void PhysicsWorld::UnregisterJoint(FixedJoint* j) {
    if (j->world_ != this) return;
    if (j->constraint_) world_->removeConstraint(j->constraint_.get());
    j->constraint_.reset();
    j->linkedA_ = j->linkedB_ = nullptr;
    std::erase(joints_, j);
    j->world_ = nullptr;
}

// Bullet objects of colliders --------------------------------------------------------------------------

void PhysicsWorld::Detach(Collider* c) {
    switch (c->mode_) {
        case Collider::Mode::Static:
        case Collider::Mode::BodyTrigger:
            RemoveObject(c);
            break;
        case Collider::Mode::BodySolid:
            // A solid collider has no object of its own in the world, only a part in the body's
            // shape. The whole shape is swapped for the empty one, and the dirty mark has the next
            // SyncBody assemble it again from the colliders that remain.
            if (Rigidbody* b = c->owner_) {
                // The body must not point at a shape that may go away before the next rebuild.
                if (b->body_->getCollisionShape() != b->emptyShape_.get()) {
                    b->body_->setCollisionShape(b->emptyShape_.get());
                    FlushPairs(b->body_.get());
                }
                b->singleCollider_ = nullptr;
                b->children_.clear();
                b->structureDirty_ = true;
            }
            break;
        case Collider::Mode::None:
        case Collider::Mode::Excluded:
            break;
    }
}

void PhysicsWorld::AddObject(Collider* c) {
    bool isStatic = c->mode_ == Collider::Mode::Static;
    if (!c->object_) {
        c->object_ = std::make_unique<btCollisionObject>();
        c->object_->setUserPointer(c);
        c->object_->setUserIndex(kTagColliderObject);
    }
    btCollisionObject* o = c->object_.get();
    // The custom material flag makes Bullet call the contact-added callback for this object.
    // Triggers report overlaps but push nothing.
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK |
                (c->isTrigger_ ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0) |
                (isStatic ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT);
    // A new shape of the same kind keeps the pairs (and the contacts resting on them).
    const btCollisionShape* before = o->getCollisionShape();
    // Cached collision algorithms are chosen by shape kind, so replacing a box by another box
    // keeps them, while a box replaced by a sphere, or any change of flags, needs a flush.
    bool changed =
        o->getCollisionFlags() != flags ||
        (before != c->shape_.get() && (!before || before->getShapeType() != c->shape_->getShapeType()));
    o->setCollisionFlags(flags);
    o->setCollisionShape(c->shape_.get());
    if (!c->inWorld_) {
        // Static colliders sleep so resting bodies skip them; riding triggers stay awake.
        o->forceActivationState(isStatic ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
        world_->addCollisionObject(o, isStatic ? kGroupStatic : kGroupMoving,
                                   isStatic ? kMaskStatic : kMaskAll);
        c->inWorld_ = true;
    } else if (changed) {
        FlushPairs(o);
    }
}

void PhysicsWorld::RemoveObject(Collider* c) {
    if (!c->inWorld_) return;
    world_->removeCollisionObject(c->object_.get());
    c->inWorld_ = false;
}

// Drops the cached algorithms and contacts of the object's pairs but not the pairs themselves.
// While the boxes still overlap, the next step runs the filter and picks algorithms afresh.
void PhysicsWorld::FlushPairs(btCollisionObject* o) {
    if (btBroadphaseProxy* proxy = o->getBroadphaseHandle())
        broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
}

void PhysicsWorld::ShiftContactPoints(btCollisionObject* o, Vector3 centreMoved) {
    // Bullet keeps contact points in the body's centre-of-mass frame; the object did not move, so
    // on the body's side they move back by what the centre moved (body axes).
    const btVector3 d = ToBt(centreMoved);
    for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        // Example: if the centre moves by (0, 0.5, 0), a point stored at (0, -1, 0) becomes (0,
        // -1.5, 0), which is the same spot on the object. The object may be on either side of a
        // manifold.
        const bool first = m->getBody0() == o, second = m->getBody1() == o;
        if (!first && !second) continue;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            btManifoldPoint& p = m->getContactPoint(k);
            if (first) p.m_localPointA -= d;
            if (second) p.m_localPointB -= d;
        }
    }
}

void PhysicsWorld::FlushColliderPairs(Collider* c) {
    if (c->inWorld_) FlushPairs(c->object_.get());
    // A solid collider shares its body's proxy, so the pairs of the body's other solid colliders
    // are flushed along with it.
    if (c->mode_ == Collider::Mode::BodySolid && c->owner_ && c->owner_->inWorld_)
        FlushPairs(c->owner_->body_.get());
}

void PhysicsWorld::FlushBodyPairs(Rigidbody* b) {
    if (b->inWorld_) FlushPairs(b->body_.get());
    for (Collider* c : b->owned_)
        if (c->inWorld_) FlushPairs(c->object_.get());
}

void PhysicsWorld::WakeBodiesNear(btCollisionObject* o) {
    // Static colliders never wake what they touch; one that moves wakes the bodies around it, so
    // a sleeping brick notices the blade or the section that moved into it.
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (other->getUserIndex() == kTagBodyObject && other->getActivationState() == ISLAND_SLEEPING)
                other->activate(true);
            return true;
        }
    } waker;
    btVector3 lo, hi;
    o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
    broadphase_->aabbTest(lo, hi, waker);
}

Rigidbody* PhysicsWorld::FindOwner(const Collider* c) const {
    // The search starts at the collider's own object and the nearest registered body wins. A body
    // not registered here is passed over, so the collider can belong to one further up.
    for (GameObject* o = c->gameObject(); o; o = o->parentObject())
        if (auto* b = o->GetComponent<Rigidbody>(); b && b->world_ == this) return b;
    return nullptr;
}

// The step ---------------------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    // Written as a negation so that a NaN step is rejected along with zero and negative ones.
    if (!(dt > 0)) return;
    if (flushAll_) {
        for (Collider* c : colliders_)
            if (c->inWorld_) FlushPairs(c->object_.get());
        for (Rigidbody* b : bodies_)
            FlushPairs(b->body_.get());
        flushAll_ = false;
    }
    // Order matters: syncing colliders sets structureDirty_ on their bodies, SyncBody rebuilds and
    // places those, and only then are the poses that riding triggers and joints start from up to
    // date.
    for (size_t i = 0; i < colliders_.size(); ++i)
        SyncCollider(colliders_[i]);
    for (size_t i = 0; i < bodies_.size(); ++i)
        SyncBody(bodies_[i], dt);
    for (Collider* c : colliders_)
        if (c->mode_ == Collider::Mode::BodyTrigger && c->inWorld_) PlaceRidingTrigger(c);
    for (FixedJoint* j : joints_)
        BuildJoint(j);

    // Zero substeps turns off Bullet's own time accumulator: it advances by exactly dt, once. The
    // fixed-step loop of the engine does the pacing.
    world_->stepSimulation(dt, 0, dt);

    for (Rigidbody* b : bodies_) {
        b->stepped_ = true;
        ReadBack(b);
    }
    // By now no body or object in the world uses the replaced shapes, as the sync before the
    // simulation gave them new ones. Freeing them sooner would leave Bullet with dangling
    // pointers.
    retired_.clear();
    BreakJoints();
    contacts_.Update(*dispatcher_);
}

void PhysicsWorld::SyncCollider(Collider* c) {
    using Mode = Collider::Mode;
    Transform* t = c->transform();
    uint64_t version = t->changeVersion();
    bool moved = version != c->seenVersion_;
    int layer = c->gameObject()->layer();
    if (layer != c->seenLayer_) {
        // Pairs were filtered by the old layer, so they must be asked again. The first sync has no
        // old layer and skips this.
        if (c->seenLayer_ != -1) FlushColliderPairs(c);
        c->seenLayer_ = layer;
    }

    // A change of transform may be a change of parent, so the owner is looked up again as well as
    // when explicitly marked.
    if (moved || c->ownerDirty_) {
        Rigidbody* owner = FindOwner(c);
        Mode mode = !owner ? Mode::Static : (c->isTrigger_ ? Mode::BodyTrigger : Mode::BodySolid);
        if (mode == Mode::BodySolid && !owner->isKinematic_ && !c->UsableOnDynamicBody()) {
            mode = Mode::Excluded;
            if (!c->excludedLogged_) {
                Log::Error("Collider on '", c->gameObject()->name(),
                           "': a non-convex mesh cannot move with a dynamic Rigidbody; make it convex or the "
                           "body kinematic");
                c->excludedLogged_ = true;
            }
        }
        // Detach needs the old owner and mode, so it runs before they are replaced. Both the old
        // and the new body are marked, since one loses a shape and the other gains one.
        if (owner != c->owner_ || mode != c->mode_) {
            Detach(c);
            if (c->owner_) c->owner_->structureDirty_ = true;
            SetOwner(c, owner);
            c->mode_ = mode;
            c->shapeDirty_ = true;
            if (owner) owner->structureDirty_ = true;
        }
        c->ownerDirty_ = false;
    }
    // Asked before the early return, so that new geometry is noticed on a collider that has not
    // moved.
    if (c->PrepareGeometry()) c->shapeDirty_ = true;
    if (!moved && !c->shapeDirty_) return;
    c->seenVersion_ = version;
    if (c->mode_ == Mode::Excluded) return;

    Vector3 p, s;
    Quaternion q;
    c->ShapeWorldPose(p, q, s);
    bool usable = c->Usable(s) && Finite(p) && Finite(q);
    bool newShape = false;
    // Scale is built into the shape, so a new scale needs a new shape even if nothing else
    // changed. While the pose or scale is unusable, shapeDirty_ stays set and the build is tried
    // again on later steps.
    if (usable && (c->shapeDirty_ || !c->shape_ || !SameVector(s, c->shapeScale_))) {
        // The Bullet object or body still points at the old shape, and its kind is read later in
        // this step to decide whether contacts can stay. It is parked until the simulation is
        // over.
        if (c->shape_) retired_.push_back(std::move(c->shape_));
        c->shape_ = c->CreateShape(s);
        if (c->shape_) {
            c->shape_->setUserPointer(c);
            c->shape_->setUserIndex(kTagColliderShape);
        }
        c->shapeScale_ = s;
        c->shapeDirty_ = false;
        newShape = true;
    }
    usable = usable && c->shape_;
    bool wasSuspended = c->suspended_;
    c->suspended_ = !usable;
    // A collider that leaves the simulation ends its pairs silently, as a disabled one does.
    if (c->suspended_ && !wasSuspended) contacts_.Forget(c);

    switch (c->mode_) {
        case Mode::Static:
            if (!usable) {
                RemoveObject(c);
                break;
            }
            AddObject(c);
            // The transform must be set before the box is updated and neighbours are woken, as
            // both use it. Bullet does not refresh the box itself because static objects are kept
            // asleep.
            c->object_->setWorldTransform(ToBt(p, q));
            world_->updateSingleAabb(c->object_.get());
            // Moved or reshaped (a mesh fed again): what rests on it must notice.
            if (moved || newShape) WakeBodiesNear(c->object_.get());
            break;
        case Mode::BodyTrigger:
            if (!usable) {
                RemoveObject(c);
                break;
            }
            // Only the pose relative to the body is stored here; Step places the trigger in the
            // world once all bodies are synced.
            RelativePose(c, c->ShapeOrigin(), c->owner_->gameObject(), c->relPosition_, c->relRotation_);
            AddObject(c);
            break;
        case Mode::BodySolid: {
            Vector3 rp;
            Quaternion rq;
            RelativePose(c, c->ShapeOrigin(), c->owner_->gameObject(), rp, rq);
            // The first test is true when usability flipped: usable now and suspended before gives
            // true != false. Plain motion of the body leaves the relative pose as it was, so it
            // does not trigger a rebuild of the shape.
            if (usable != !wasSuspended || newShape || !SameVector(rp, c->relPosition_) ||
                !SameRotation(rq, c->relRotation_)) {
                c->relPosition_ = rp;
                c->relRotation_ = rq;
                c->owner_->structureDirty_ = true;
            }
            break;
        }
        case Mode::None:
        case Mode::Excluded:
            break;
    }
}

namespace {
// What decides the collision algorithms Bullet keeps for a body's pairs: the kind of its shape
// and, for a compound, the kinds of its children in order.
std::vector<int> ShapeKinds(const btCollisionShape* shape) {
    // The order of children counts, as Bullet keeps one child algorithm per index: box then sphere
    // differs from sphere then box.
    std::vector<int> kinds{shape->getShapeType()};
    if (shape->isCompound()) {
        auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            kinds.push_back(compound->getChildShape(i)->getShapeType());
    }
    return kinds;
}
}  // namespace

void PhysicsWorld::RebuildBody(Rigidbody* b) {
    solidsScratch_.clear();
    for (Collider* c : b->owned_)
        if (c->mode_ == Collider::Mode::BodySolid && !c->suspended_ && c->shape_) solidsScratch_.push_back(c);
    // Registration order, so compound children come in the same order on every run.
    std::sort(solidsScratch_.begin(), solidsScratch_.end(),
              [](const Collider* x, const Collider* y) { return x->serial_ < y->serial_; });
    // Must be read before RebuildShape replaces the shape. A body that has not been through a step
    // has no contacts to keep, so nothing is recorded for it.
    const std::vector<int> kindsBefore =
        b->stepped_ ? ShapeKinds(b->body_->getCollisionShape()) : std::vector<int>{};
    const Vector3 centreBefore = b->centerOfMass_;
    std::vector<std::unique_ptr<btCollisionShape>> retired;
    b->RebuildShape(solidsScratch_, retired);
    for (auto& s : retired)
        retired_.push_back(std::move(s));
    // Pairs whose algorithms still fit the new shape keep their contacts.
    if (b->stepped_) {
        if (kindsBefore != ShapeKinds(b->body_->getCollisionShape()))
            FlushPairs(b->body_.get());
        else if (!SameVector(centreBefore, b->centerOfMass_))
            ShiftContactPoints(b->body_.get(), b->centerOfMass_ - centreBefore);
    }
    world_->updateSingleAabb(b->body_.get());
    // Joint frames hang on the centre of mass: relink from the current poses.
    for (FixedJoint* j : joints_)
        if (j->constraint_ && (j->linkedA_ == b || j->linkedB_ == b)) {
            // Step builds the joints after all bodies are synced, so the link is restored before
            // this step simulates.
            world_->removeConstraint(j->constraint_.get());
            j->constraint_.reset();
        }
}

void PhysicsWorld::SyncBody(Rigidbody* b, float dt) {
    Transform* t = b->transform();
    // On the first sync all three poses start equal, so interpolation does not sweep in from a
    // stale position.
    if (!b->placed_) {
        b->currentPosition_ = b->previousPosition_ = b->renderedPosition_ = t->position();
        b->currentRotation_ = b->previousRotation_ = b->renderedRotation_ =
            Quaternion::Normalize(t->rotation());
    }
    if (b->structureDirty_) RebuildBody(b);
    // writtenVersion_ is the last version physics wrote or took in. A different one means that
    // someone else moved the transform and the body has to follow.
    uint64_t version = t->changeVersion();
    if (!b->placed_) {
        b->PlaceBody(b->currentPosition_, b->currentRotation_, true);
        b->placed_ = true;
        b->writtenVersion_ = version;
    } else if (version != b->writtenVersion_) {
        Vector3 p = t->position();
        Quaternion q = Quaternion::Normalize(t->rotation());
        if (Finite(p) && Finite(q)) {
            // A kinematic body keeps its current and previous poses, so the move is interpolated.
            // A dynamic one is teleported: both poses jump to the target, leaving no smear, and it
            // is woken to react to its new surroundings.
            if (b->isKinematic_) {
                b->PlaceBody(p, q, false);
            } else {
                b->PlaceBody(p, q, true);
                b->currentPosition_ = b->previousPosition_ = p;
                b->currentRotation_ = b->previousRotation_ = q;
                b->body_->activate(true);
            }
        }
        // Stored even if the pose was not finite, so a bad pose is skipped once and not examined
        // again until the next write.
        b->writtenVersion_ = version;
    }
    b->PrepareStep(dt);
    // For dynamic bodies this is the velocity before contacts change it. Bullet derives a
    // kinematic body's velocity from its movement during the step, so ReadBack fills that in.
    b->stepVelocity_ = b->isKinematic_ ? Vector3::zero : FromBt(b->body_->getLinearVelocity());
}

void PhysicsWorld::PlaceRidingTrigger(Collider* c) {
    Vector3 bp;
    Quaternion bq;
    c->owner_->ReadPose(bp, bq);
    // The relative position is rotated by the body and then added to its position. It carries no
    // further scaling because RelativePose already gave world units.
    c->object_->setWorldTransform(ToBt(bp + bq * c->relPosition_, bq * c->relRotation_));
}

void PhysicsWorld::ReadBack(Rigidbody* b) {
    // Done before the sleep test, so a body that has fallen asleep ends with equal poses and its
    // interpolation comes to rest.
    b->previousPosition_ = b->currentPosition_;
    b->previousRotation_ = b->currentRotation_;
    if (b->isKinematic_) b->stepVelocity_ = FromBt(b->body_->getLinearVelocity());
    if (!b->body_->isActive() && !b->isKinematic_) return;
    b->ReadPose(b->currentPosition_, b->currentRotation_);
    if (b->interpolation_ != RigidbodyInterpolation::None) return;
    // Skipping an unchanged pose avoids raising the transform's version, which would make
    // colliders sync again for nothing.
    if (SameVector(b->currentPosition_, b->renderedPosition_) &&
        SameRotation(b->currentRotation_, b->renderedRotation_))
        return;
    Transform* t = b->transform();
    t->SetPositionAndRotation(b->currentPosition_, b->currentRotation_);
    b->renderedPosition_ = b->currentPosition_;
    b->renderedRotation_ = b->currentRotation_;
    // Taking over the version of our own write keeps SyncBody from treating it as a move by the
    // game.
    b->writtenVersion_ = t->changeVersion();
}

void PhysicsWorld::UpdateRenderPoses() {
    const TimeState& time = Time::State();
    // The fraction of a fixed step passed since the last one: time 1.03, fixed time 1.02 and a
    // step of 0.02 give 0.5, halfway between the two poses. With no fixed step the current pose is
    // shown.
    double alpha = time.fixedDeltaTime > 0 ? (time.time - time.fixedTime) / time.fixedDeltaTime : 1.0;
    float a = static_cast<float>(std::clamp(alpha, 0.0, 1.0));
    for (Rigidbody* b : bodies_) {
        if (b->interpolation_ != RigidbodyInterpolation::Interpolate || !b->placed_) continue;
        Vector3 p = Vector3::Lerp(b->previousPosition_, b->currentPosition_, a);
        Quaternion q = Quaternion::Slerp(b->previousRotation_, b->currentRotation_, a);
        if (SameVector(p, b->renderedPosition_) && SameRotation(q, b->renderedRotation_)) continue;
        Transform* t = b->transform();
        if (t->changeVersion() != b->writtenVersion_) continue;  // written by the game: it wins
        // Only the transform gets the blended pose; the body keeps its simulated one. Recording
        // the version below is what stops the next SyncBody from pushing this pose back into the
        // simulation.
        t->SetPositionAndRotation(p, q);
        b->renderedPosition_ = p;
        b->renderedRotation_ = q;
        b->writtenVersion_ = t->changeVersion();
    }
}

// Joints -------------------------------------------------------------------------------------------------

void PhysicsWorld::BuildJoint(FixedJoint* j) {
    // Called for each joint on every step, so a joint whose bodies are not ready is simply tried
    // again. The missing-body error is logged once.
    if (j->constraint_) return;
    Rigidbody* a = j->GetComponent<Rigidbody>();
    if (!a && !j->missingBodyLogged_) {
        Log::Error("FixedJoint on '", j->gameObject()->name(), "' needs a Rigidbody on the same object");
        j->missingBodyLogged_ = true;
    }
    if (!a || a->world_ != this || !a->placed_) return;
    Rigidbody* other = j->connectedBody_.get();
    if (other && (other->world_ != this || !other->placed_)) return;
    if (other == a) return;
    // A connected body that is referenced and not destroyed, but cannot be reached now, makes the
    // joint wait. With no reference, or a destroyed body, it is fixed to the world instead.
    if (!other && j->connectedBody_.lifeToken() && !j->connectedBody_.destroyed()) return;
    const btTransform& ta = a->body_->getWorldTransform();
    // The pose of a as seen from the other body, so the joint holds them as they stand now.
    // Unrotated, with a at x = 5 and the other at x = 2, the frame sits at x = 3.
    btTransform frameB = other ? other->body_->getWorldTransform().inverse() * ta : ta;
    btRigidBody& rbB = other ? *other->body_ : btTypedConstraint::getFixedBody();
    auto constraint = std::make_unique<btFixedConstraint>(*a->body_, rbB, btTransform::getIdentity(), frameB);
    if (!j->feedback_) j->feedback_ = std::make_unique<btJointFeedback>();
    constraint->setJointFeedback(j->feedback_.get());
    // The true turns off collisions between the two linked bodies.
    world_->addConstraint(constraint.get(), true);
    j->constraint_ = std::move(constraint);
    j->linkedA_ = a;
    j->linkedB_ = other;
}

void PhysicsWorld::BreakJoints() {
    // Bullet's joint feedback is the applied impulse already divided by the step: a force.
    std::vector<std::pair<Ref<FixedJoint>, float>> broken;
    for (FixedJoint* j : joints_) {
        if (!j->constraint_) continue;
        // Read once per step for each linked joint. A force equal to the limit still holds.
        j->currentForce_ = FromBt(j->feedback_->m_appliedForceBodyA).magnitude();
        if (j->currentForce_ > j->breakForce_) broken.emplace_back(j, j->currentForce_);
    }
    // Breaking is a second pass because destroying a joint, or whatever a handler does, can change
    // joints_. The Ref goes null if an earlier handler has already destroyed this one.
    for (auto& [ref, force] : broken) {
        FixedJoint* j = ref.get();
        if (!j) continue;
        // The constraint is gone before handlers run, so they find the joint already released.
        if (j->constraint_) {
            world_->removeConstraint(j->constraint_.get());
            j->constraint_.reset();
            j->linkedA_ = j->linkedB_ = nullptr;
        }
        // A handler may add or remove components, so the loop runs over a snapshot of Refs and
        // skips those that have died meanwhile.
        std::vector<Ref<Component>> comps;
        for (auto& c : j->gameObject()->components())
            comps.emplace_back(c.get());
        for (auto& c : comps)
            if (auto* handler = dynamic_cast<IJointBreakHandler*>(c.get()); handler && c->awoken())
                handler->OnJointBreak(force);
        // Checked again because a handler may have destroyed the joint itself.
        if (ref) Runtime::Current().DestroyImmediate(j);
    }
}

}  // namespace engine
