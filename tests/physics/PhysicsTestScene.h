/*
 * Gives physics tests an empty world that they fill and step by hand. A test places objects with
 * the static builders, attaches a recorder through a component of the object it watches, advances
 * the fixture's runtime, then compares poses, message counts and event order. The builders take no
 * runtime and rely on the one the fixture already holds. gtest makes a new fixture for each test,
 * so each starts with its own runtime.
 */
#pragma once
// Small scenes for the physics tests: a runtime on the virtual clock with one physics step per
// frame (fixed step 0.02 s), builders for bodies and colliders, and a component that records the
// physics messages its object receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

constexpr double kStep = 0.02;

// Counts every physics message and keeps the last collision.
class ContactLog : public ComponentT<ContactLog> {
public:
    int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
    int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
    Collision lastCollision;
    Collision firstEnter;
    // Enters and exits in order of arrival; stays are only counted, so a long contact does not
    // flood the list.
    std::vector<std::string> events;  // "enter:<other name>" ...

    void OnCollisionEnter(const Collision& c) override {
        // The count before the increment is tested, so only the first enter is copied here.
        // lastCollision moves on with later enters and stays, but not with exits.
        if (collisionEnter++ == 0) firstEnter = c;
        lastCollision = c;
        events.push_back("enter:" + c.collider->gameObject()->name());
    }
    void OnCollisionStay(const Collision& c) override {
        ++collisionStay;
        lastCollision = c;
    }
    void OnCollisionExit(const Collision& c) override {
        ++collisionExit;
        events.push_back("exit:" + c.collider->gameObject()->name());
    }
    void OnTriggerEnter(Collider* c) override {
        ++triggerEnter;
        events.push_back("tenter:" + c->gameObject()->name());
    }
    void OnTriggerStay(Collider*) override { ++triggerStay; }
    void OnTriggerExit(Collider* c) override {
        ++triggerExit;
        events.push_back("texit:" + c->gameObject()->name());
    }
};

class PhysicsScene : public ::testing::Test {
protected:
    Runtime rt;

    void Steps(int n) { rt.Run(n, kStep); }

    // The position is set after parenting and in world space: a child placed at x = 12 under a
    // parent at x = 10 ends up 2 away from it.
    static GameObject* Object(const std::string& name, Vector3 position, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->SetPosition(position);
        return go;
    }
    static Rigidbody* Ball(const std::string& name, Vector3 position, float radius = 0.5f) {
        GameObject* go = Object(name, position);
        go->AddComponent<SphereCollider>()->SetRadius(radius);
        return go->AddComponent<Rigidbody>();
    }
    static Rigidbody* Crate(const std::string& name, Vector3 position, Vector3 size = Vector3::one) {
        GameObject* go = Object(name, position);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go->AddComponent<Rigidbody>();
    }
    // No Rigidbody is added, unlike in Ball and Crate, so nothing here makes the box fall or move.
    static BoxCollider* StaticBox(const std::string& name, Vector3 position, Vector3 size,
                                  bool trigger = false) {
        GameObject* go = Object(name, position);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    static ContactLog* Log(Component* on) { return on->gameObject()->AddComponent<ContactLog>(); }
};

// EXPECT_NEAR does not end the test, so a wrong vector reports each axis that is off.
inline void ExpectVec(const Vector3& v, float x, float y, float z, float eps = 1e-4f) {
    EXPECT_NEAR(v.x, x, eps);
    EXPECT_NEAR(v.y, y, eps);
    EXPECT_NEAR(v.z, z, eps);
}

}  // namespace physics_test
