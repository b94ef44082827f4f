#pragma once
// Turns Bullet's contact manifolds after a step into enter / stay / exit messages. Internal to
// the physics module.
//
// A pair is two colliders (child colliders of compound bodies are told apart). Solid pairs touch
// while any contact point is within kContactOffset; trigger pairs while the shapes overlap. Pairs
// are ordered by the two colliders' registration serials, so messages go out in the same order
// on every run: for each pair, this side then the other, each to the components of the
// collider's object and then of its body's object (when that is another object). Messages reach
// every awoken component, enabled or not, so a disabled script can enable itself on contact.
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"

class btCollisionDispatcher;
class btCollisionObject;

namespace engine {

class Collider;
class Component;

class ContactTracker {
public:
    static constexpr float kContactOffset = 0.01f;

    // Reads the manifolds of the step just simulated and sends the messages.
    void Update(btCollisionDispatcher& dispatcher);
    // Drops the collider's pairs without any exit message (disabled, destroyed, suspended).
    void Forget(const Collider* c);

private:
    struct Touch {
        uint64_t key;
        Collider* a;  // lower serial
        Collider* b;
        bool trigger;
        uint32_t order;      // gather order, keeps point order stable after sorting
        ContactPoint point;  // normal toward a
    };
    struct Pair {
        uint64_t key;
        Collider* a;
        Collider* b;
        bool trigger;
    };
    enum class Kind { Enter, Stay, Exit };
    struct Message {
        Kind kind;
        Pair pair;
        size_t first, count;  // range in touches_
    };

    static Collider* ColliderOf(const btCollisionObject* o, int childIndex);
    void Gather(btCollisionDispatcher& dispatcher);
    void Send(const Message& m);
    void SendSide(const Message& m, Collider* self, Collider* other, bool selfIsA);

    std::vector<Pair> active_;  // sorted by key
    std::vector<Touch> touches_;
    std::vector<Message> messages_;
    std::vector<Pair> next_;
    Collision scratch_;
    std::vector<Component*> targets_;
};

}  // namespace engine
