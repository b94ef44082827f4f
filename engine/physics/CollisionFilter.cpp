/*
 * Decides which pairs of Bullet objects and colliders may touch, and makes Bullet follow that
 * decision. Install hooks the static functions of CollisionFilterHooks into Bullet, and
 * NearCallback then drops broadphase pairs that ObjectsAllowed refuses. That check works from the
 * kind of participant down to CollidersAllowed, which reads the layer matrix and the ignored
 * pairs; for compound bodies the last part is put off to ChildPairAllowed in the narrowphase.
 * MaterialCallback labels the resulting contact points with child index and material values. Code
 * that changes either table must end in Recount, because CollidersAllowed skips both while
 * anyIgnored_ is false.
 */
#include "engine/physics/CollisionFilter.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_detail;

namespace {

bool ValidLayer(int layer) {
    return layer >= 0 && layer < Layers::kMaxLayers;
}

// Orders the two ids so that a pair has one key whichever way round it is passed: ids 9 and 4 give
// (4, 9), and so do 4 and 9.
std::pair<uint64_t, uint64_t> PairKey(const Collider* a, const Collider* b) {
    uint64_t x = a->instanceId(), y = b->instanceId();
    return x < y ? std::make_pair(x, y) : std::make_pair(y, x);
}

}  // namespace

void CollisionFilter::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    if (ignore) {
        // Both rows are written because readers test just one of them. Ignoring layers 3 and 5
        // sets bit 5 (32) in row 3 and bit 3 (8) in row 5; with a equal to b, the layer stops
        // colliding with itself.
        ignoredLayers_[a] |= 1u << b;
        ignoredLayers_[b] |= 1u << a;
    } else {
        ignoredLayers_[a] &= ~(1u << b);
        ignoredLayers_[b] &= ~(1u << a);
    }
    Recount();
}

// Works the flag out afresh from both tables, since clearing one entry says nothing about the
// others.
void CollisionFilter::Recount() {
    anyIgnored_ = !ignoredPairs_.empty();
    for (uint32_t bits : ignoredLayers_)
        anyIgnored_ = anyIgnored_ || bits != 0;
}

bool CollisionFilter::GetIgnoreLayerCollision(int a, int b) const {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return (ignoredLayers_[a] >> b) & 1u;
}

void CollisionFilter::IgnoreCollision(const Collider* a, const Collider* b, bool ignore) {
    if (!a || !b || a == b) return;
    if (ignore)
        ignoredPairs_.insert(PairKey(a, b));
    else
        ignoredPairs_.erase(PairKey(a, b));
    Recount();
}

bool CollisionFilter::GetIgnoreCollision(const Collider* a, const Collider* b) const {
    if (!a || !b || ignoredPairs_.empty()) return false;
    return ignoredPairs_.count(PairKey(a, b)) > 0;
}

// The set holds ids, not pointers, so entries of a collider that is gone would otherwise stay and
// keep anyIgnored_ true. The collider must not be null.
void CollisionFilter::Forget(const Collider* c) {
    if (ignoredPairs_.empty()) return;
    uint64_t id = c->instanceId();
    std::erase_if(ignoredPairs_, [id](const auto& p) { return p.first == id || p.second == id; });
    Recount();
}

bool CollisionFilter::CollidersAllowed(const Collider* a, const Collider* b) const {
    if (!anyIgnored_) return true;
    int la = a->gameObject()->layer(), lb = b->gameObject()->layer();
    // A layer outside the matrix is not filtered by layer, but ignored pairs still apply. Layers
    // are read on each call, so a changed layer counts from the next check.
    if (ValidLayer(la) && ValidLayer(lb) && ((ignoredLayers_[la] >> lb) & 1u)) return false;
    return !GetIgnoreCollision(a, b);
}

// Bullet hooks ---------------------------------------------------------------------------------------

namespace {

const Collider* ColliderOfShape(const btCollisionShape* s) {
    if (!s || s->getUserIndex() != kTagColliderShape) return nullptr;
    return static_cast<const Collider*>(s->getUserPointer());
}

}  // namespace

// Bullet's hooks are plain function pointers without a context argument, so each function here
// finds its way back to the filter through the user pointers of the objects or shapes it is given.
struct CollisionFilterHooks {
    // What one Bullet object stands for.
    struct Participant {
        bool ours = false;
        const Collider* collider = nullptr;  // the object's only collider, if it has one
        const Rigidbody* body = nullptr;
        bool trigger = false;
        bool compound = false;  // filtering per child shape
        bool empty = false;     // a body with no solid collider
    };

    static Participant Describe(const btCollisionObject* o) {
        Participant p;
        if (o->getUserIndex() == kTagColliderObject) {
            auto* c = static_cast<const Collider*>(o->getUserPointer());
            p.ours = true;
            p.collider = c;
            p.body = c->owner_;
            p.trigger = c->isTrigger_;
        } else if (o->getUserIndex() == kTagBodyObject) {
            auto* b = static_cast<const Rigidbody*>(o->getUserPointer());
            p.ours = true;
            p.body = b;
            p.collider = b->singleCollider_;
            // A body with no shape at all also counts as compound here, which is why
            // ObjectsAllowed tests empty first.
            p.compound = !b->singleCollider_;
            p.empty = !b->HasShape();
        }
        return p;
    }

    static const CollisionFilter* FilterOf(const btCollisionObject* o) {
        if (o->getUserIndex() == kTagColliderObject) {
            auto* c = static_cast<const Collider*>(o->getUserPointer());
            return c->world_ ? &c->world_->filter() : nullptr;
        }
        if (o->getUserIndex() == kTagBodyObject) {
            auto* b = static_cast<const Rigidbody*>(o->getUserPointer());
            return b->world_ ? &b->world_->filter() : nullptr;
        }
        return nullptr;
    }

    static const Collider* ColliderOfWrapper(const btCollisionObjectWrapper* w) {
        // A triangle of a mesh is wrapped by Bullet below the mesh's own wrapper (inside a
        // compound: below the child's): the nearest wrapper with one of our shapes names it.
        for (const btCollisionObjectWrapper* up = w; up; up = up->m_parent)
            if (const Collider* c = ColliderOfShape(up->getCollisionShape())) return c;
        // No wrapper up the chain has a tagged shape, so the object itself has to name the
        // collider. A body without a single collider gives null, and MaterialCallback then leaves
        // the point alone.
        const btCollisionObject* o = w->getCollisionObject();
        if (o->getUserIndex() == kTagColliderObject) return static_cast<const Collider*>(o->getUserPointer());
        if (o->getUserIndex() == kTagBodyObject)
            return static_cast<const Rigidbody*>(o->getUserPointer())->singleCollider_;
        return nullptr;
    }

    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info) {
        auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        const CollisionFilter* filter = FilterOf(a);
        if (filter && !filter->ObjectsAllowed(a, b)) {
            // Drop what the pair had, so a filtered pair keeps no stale contact.
            if (pair.m_algorithm) {
                // The algorithm lives in memory handed out by the dispatcher, hence the explicit
                // destructor call and the separate free. The null pointer makes Bullet's default
                // callback create a new algorithm if the pair is allowed again.
                pair.m_algorithm->~btCollisionAlgorithm();
                dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
                pair.m_algorithm = nullptr;
            }
            return;
        }
        // Pairs without response keep no history: Bullet's persistent points would still read
        // as overlapping after a trigger's occupant has moved through and out.
        bool sensor =
            ((a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // needsCollision is asked first because the default callback does no narrowphase when it
        // is false, for instance with both objects asleep. Points cleared then would not be
        // refilled, and ContactTracker would report an exit for a pair at rest.
        if (sensor && pair.m_algorithm && dispatcher.needsCollision(a, b)) {
            static btManifoldArray manifolds;
            manifolds.resize(0);
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size(); ++i)
                manifolds[i]->clearManifold();
        }
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    }

    // A true result lets Bullet process the child pair. The order of the shapes does not matter,
    // since CollidersAllowed answers the same both ways.
    static bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
        const Collider* a = ColliderOfShape(s0);
        const Collider* b = ColliderOfShape(s1);
        if (!a || !b || !a->world_) return true;
        return a->world_->filter().CollidersAllowed(a, b);
    }

    // The contact tracker finds a compound body's collider by the point's child index; a mesh
    // child leaves its triangle number there instead, so the point is given the child's index.
    static void SetChildIndex(const btCollisionObjectWrapper* w, const Collider* c, int& index) {
        const btCollisionObject* o = w->getCollisionObject();
        if (o->getUserIndex() != kTagBodyObject) return;
        const auto* body = static_cast<const Rigidbody*>(o->getUserPointer());
        if (body->singleCollider_) return;
        // The position in children_ is what ContactTracker later hands to ColliderForChild. With a
        // box at 0 and a mesh at 1, a hit on triangle 57 of the mesh arrives as 57 and leaves as
        // 1.
        for (size_t k = 0; k < body->children_.size(); ++k)
            if (body->children_[k] == c) index = static_cast<int>(k);
    }

    // Bullet calls this as it adds a contact point, if one of the objects has
    // CF_CUSTOM_MATERIAL_CALLBACK set. When either side is not ours, the point keeps Bullet's own
    // friction and restitution.
    static bool MaterialCallback(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) {
        const Collider* a = ColliderOfWrapper(w0);
        const Collider* b = ColliderOfWrapper(w1);
        if (!a || !b) return false;
        SetChildIndex(w0, a, cp.m_index0);
        SetChildIndex(w1, b, cp.m_index1);
        cp.m_combinedFriction = PhysicsMaterial::CombineFriction(a->material_, b->material_);
        cp.m_combinedRestitution = PhysicsMaterial::CombineBounciness(a->material_, b->material_);
        return true;
    }
};

bool CollisionFilter::ObjectsAllowed(const btCollisionObject* oa, const btCollisionObject* ob) const {
    CollisionFilterHooks::Participant a = CollisionFilterHooks::Describe(oa),
                                      b = CollisionFilterHooks::Describe(ob);
    if (!a.ours || !b.ours) return true;
    if (a.empty || b.empty) return false;
    if (a.body && a.body == b.body) return false;
    if ((a.body && !a.body->detectCollisions_) || (b.body && !b.body->detectCollisions_)) return false;
    if (!a.body && !b.body) return false;
    if (!a.trigger && !b.trigger) {
        bool dynamicA = a.body && !a.body->isKinematic_;
        bool dynamicB = b.body && !b.body->isKinematic_;
        if (!dynamicA && !dynamicB) return false;
    }
    // Has to come before CollidersAllowed, which dereferences both colliders: a compound
    // participant's collider is null.
    if (a.compound || b.compound) return true;  // decided per child shape
    return CollidersAllowed(a.collider, b.collider);
}

void CollisionFilter::Install(btCollisionDispatcher& dispatcher) {
    // The near callback belongs to this one dispatcher, so another dispatcher needs its own
    // Install call.
    dispatcher.setNearCallback(&CollisionFilterHooks::NearCallback);
    // Process-wide hooks; they step aside for shapes that are not ours.
    gCompoundChildShapePairCallback = &CollisionFilterHooks::ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &CollisionFilterHooks::ChildPairAllowed;
    gContactAddedCallback = &CollisionFilterHooks::MaterialCallback;
}

}  // namespace engine
