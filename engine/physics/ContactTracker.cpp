/*
 * Turns the contact points of one physics step into enter, stay and exit calls on components.
 * Gather flattens the manifolds into touches_, sorted by pair key; Update merges that list with
 * active_, the pairs left from the step before, into messages_, and SendSide delivers each message
 * from both colliders' points of view. The merge relies on both lists being sorted by key.
 * Messages refer to ranges of touches_, so that list must stay unchanged until the last one is
 * sent.
 */
#include "engine/physics/ContactTracker.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_detail;

namespace {
// The lower serial fills the high 32 bits, so keys sort by it first: the pair (2, 5) comes before
// (3, 4).
uint64_t KeyOf(uint32_t lowSerial, uint32_t highSerial) {
    return (static_cast<uint64_t>(lowSerial) << 32) | highSerial;
}
}  // namespace

// The index matters just for bodies, where it picks the child. A collider object whose world_ is
// null yields null, and Gather skips the point.
Collider* ContactTracker::ColliderOf(const btCollisionObject* o, int index) {
    if (o->getUserIndex() == kTagColliderObject) {
        auto* c = static_cast<Collider*>(o->getUserPointer());
        return c->world_ ? c : nullptr;
    }
    if (o->getUserIndex() == kTagBodyObject)
        return static_cast<Rigidbody*>(o->getUserPointer())->ColliderForChild(index);
    return nullptr;
}

void ContactTracker::Gather(btCollisionDispatcher& dispatcher) {
    touches_.clear();
    uint32_t order = 0;
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int n = m->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int k = 0; k < n; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            Collider* c0 = ColliderOf(o0, pt.m_index0);
            Collider* c1 = ColliderOf(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            bool trigger = c0->isTrigger() || c1->isTrigger();
            float d = pt.getDistance();
            // Solid pairs count slightly before they touch, triggers do not: at d = 0.005 a solid
            // pair is kept and a trigger pair dropped, while at d = 0 both are kept.
            if (trigger ? d > 0.0f : d >= kContactOffset) continue;
            // Bullet may report the two bodies in either order, so the sides are settled by
            // serial; otherwise one pair could appear under two keys.
            bool firstIs0 = c0->serial_ < c1->serial_;
            Collider* a = firstIs0 ? c0 : c1;
            Collider* b = firstIs0 ? c1 : c0;
            Vector3 normalOnB = FromBt(pt.m_normalWorldOnB);  // from body 1 toward body 0
            ContactPoint cp;
            cp.point = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
            cp.normal = firstIs0 ? normalOnB : -normalOnB;
            cp.separation = d;
            cp.thisCollider = a;
            cp.otherCollider = b;
            touches_.push_back({KeyOf(a->serial_, b->serial_), a, b, trigger, order++, cp});
        }
    }
    std::sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) {
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });
}

void ContactTracker::Update(btCollisionDispatcher& dispatcher) {
    Gather(dispatcher);
    next_.clear();
    messages_.clear();
    size_t ai = 0;
    size_t ti = 0;
    // Each round consumes the smallest key left in either list. Active keys {5, 9} and touches {5,
    // 5, 7} give Stay for 5 with two points, Enter for 7 and Exit for 9.
    while (ti < touches_.size() || ai < active_.size()) {
        if (ti < touches_.size() && (ai >= active_.size() || touches_[ti].key <= active_[ai].key)) {
            size_t first = ti;
            const Touch& t = touches_[ti];
            while (ti < touches_.size() && touches_[ti].key == t.key)
                ++ti;
            Pair pair{t.key, t.a, t.b, t.trigger};
            next_.push_back(pair);
            bool known = ai < active_.size() && active_[ai].key == t.key;
            if (known && active_[ai].trigger == t.trigger) {
                messages_.push_back({Kind::Stay, pair, first, ti - first});
            } else {
                // A pair that changed between solid and trigger exits under its old kind and
                // enters under the new one, so handlers of both kinds see matching calls.
                if (known) messages_.push_back({Kind::Exit, active_[ai], 0, 0});
                messages_.push_back({Kind::Enter, pair, first, ti - first});
            }
            if (known) ++ai;
        } else {
            messages_.push_back({Kind::Exit, active_[ai], 0, 0});
            ++ai;
        }
    }
    // Swapped before sending, so a Forget made from a handler edits the list that the next step
    // compares against.
    active_.swap(next_);
    for (const Message& m : messages_)
        Send(m);
}

void ContactTracker::Forget(const Collider* c) {
    std::erase_if(active_, [c](const Pair& p) { return p.a == c || p.b == c; });
}

void ContactTracker::Send(const Message& m) {
    SendSide(m, m.pair.a, m.pair.b, true);
    SendSide(m, m.pair.b, m.pair.a, false);
}

void ContactTracker::SendSide(const Message& m, Collider* self, Collider* other, bool selfIsA) {
    if (!self->alive() || !other->alive()) return;
    // Targets are collected before any handler runs, so a handler that adds or removes components
    // does not disturb a loop over the live list.
    targets_.clear();
    GameObject* selfObject = self->gameObject();
    for (auto& c : selfObject->components())
        targets_.push_back(c.get());
    Rigidbody* selfBody = self->world_ ? self->owner_ : nullptr;
    // When the collider sits on the body's own object, its components are already in the list and
    // would be called twice.
    if (selfBody && selfBody->gameObject() != selfObject)
        for (auto& c : selfBody->gameObject()->components())
            targets_.push_back(c.get());

    if (m.pair.trigger) {
        for (Component* t : targets_) {
            // Tested again for each target, because an earlier handler may have destroyed it or
            // the other collider.
            if (!t->alive() || !t->awoken() || !other->alive()) continue;
            switch (m.kind) {
                case Kind::Enter:
                    t->OnTriggerEnter(other);
                    break;
                case Kind::Stay:
                    t->OnTriggerStay(other);
                    break;
                case Kind::Exit:
                    t->OnTriggerExit(other);
                    break;
            }
        }
        return;
    }

    Rigidbody* otherBody = other->world_ ? other->owner_ : nullptr;
    Collision& col = scratch_;
    col.collider = other;
    col.rigidbody = otherBody;
    Vector3 vSelf = selfBody ? selfBody->stepVelocity_ : Vector3::zero;
    Vector3 vOther = otherBody ? otherBody->stepVelocity_ : Vector3::zero;
    // The other side's velocity as seen from this one: a body falling at (0, -5, 0) onto a
    // collider without a body gets (0, 5, 0).
    col.relativeVelocity = vOther - vSelf;
    col.contacts.clear();
    // Exit messages have a count of 0, so their contact list is empty.
    for (size_t i = m.first; i < m.first + m.count; ++i) {
        ContactPoint cp = touches_[i].point;
        if (!selfIsA) {
            cp.normal = -cp.normal;
            std::swap(cp.thisCollider, cp.otherCollider);
        }
        col.contacts.push_back(cp);
    }
    for (Component* t : targets_) {
        if (!t->alive() || !t->awoken() || !other->alive()) continue;
        switch (m.kind) {
            case Kind::Enter:
                t->OnCollisionEnter(col);
                break;
            case Kind::Stay:
                t->OnCollisionStay(col);
                break;
            case Kind::Exit:
                t->OnCollisionExit(col);
                break;
        }
    }
}

}  // namespace engine
