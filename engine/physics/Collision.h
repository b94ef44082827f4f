#pragma once
// What a collision message tells the receiver about the other side. Built by the physics world
// after each step and passed by reference to Component::OnCollisionEnter / Stay / Exit; it (and
// the pointers in it) are valid only during the call.
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
    Vector3 point;         // world position, halfway between the two surfaces
    Vector3 normal;        // unit, pointing from the other collider toward this one
    float separation = 0;  // distance between the surfaces; negative while they overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, or none for a static collider
    // The other body's velocity minus this one's, as both moved into the step, before the solver
    // resolved the contact. A static side counts as still; a kinematic side with the velocity of
    // its motion in that step.
    Vector3 relativeVelocity;
    // Empty in exit messages.
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
    // The other collider's object and transform.
    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace engine
