// The same 300-step scene in two fresh worlds gives bit-identical poses and velocities.
#include <cstring>

#include "PhysicsTestScene.h"

#include "engine/physics/FixedJoint.h"

using namespace physics_test;

namespace {

// FNV-1a over the raw bits of each float.
struct Hash {
    uint64_t value = 1469598103934665603ull;
    void Add(float f) {
        uint32_t bits;
        // Copying the bits makes the comparison exact: two floats that compare equal, such as 0.0
        // and -0.0, still hash differently.
        std::memcpy(&bits, &f, sizeof bits);
        // Bytes are taken lowest first by shifting, so the result doesn't depend on the machine's
        // byte order.
        for (int i = 0; i < 4; ++i) {
            value ^= (bits >> (8 * i)) & 0xFFu;
            value *= 1099511628211ull;
        }
    }
    void Add(Vector3 v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
};

// A pile of mixed bodies dropped on a ramp, a jointed pair, a trigger and a kinematic sweeper.
uint64_t RunScene(float nudge) {
    // Local to the call, so each run steps its own Runtime and nothing simulated carries over to
    // the next.
    Runtime rt;
    auto* ground = GameObject::Create("ground");
    ground->transform()->SetRotation(Quaternion::Euler(0, 0, 8));
    ground->AddComponent<BoxCollider>()->SetSize({30, 1, 30});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 24; ++i) {
        auto* go = GameObject::Create("piece");
        // Pieces fill a 4 by 3 grid in x and z, each 0.9 higher than the last; i = 12 returns to
        // the column of i = 0, 10.8 above it.
        go->transform()->SetPositionAndRotation(
            {(i % 4) * 1.1f - 1.6f + nudge, 2.0f + i * 0.9f, (i / 4 % 3) * 1.1f},
            Quaternion::Euler(i * 17.0f, i * 31.0f, 0));
        switch (i % 3) {
            case 0:
                go->AddComponent<BoxCollider>()->SetSize({0.8f, 0.5f, 0.6f});
                break;
            case 1:
                go->AddComponent<SphereCollider>()->SetRadius(0.4f);
                break;
            default:
                go->AddComponent<CapsuleCollider>()->SetRadius(0.25f);
                break;
        }
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(0.5f + 0.25f * (i % 4));
        bodies.push_back(rb);
    }
    // Neighbours of different shape and mass: piece 5 is a capsule of mass 0.75, piece 6 a box of
    // mass 1.
    bodies[5]->gameObject()->AddComponent<FixedJoint>()->SetConnectedBody(bodies[6]);
    auto* sweeper = GameObject::Create("sweeper");
    sweeper->transform()->SetPosition({-6, 1.5f, 1});
    sweeper->AddComponent<BoxCollider>()->SetSize({0.5f, 2, 4});
    auto* kin = sweeper->AddComponent<Rigidbody>();
    kin->SetIsKinematic(true);
    auto* zone = GameObject::Create("zone");
    zone->transform()->SetPosition({0, 1, 1});
    auto* trigger = zone->AddComponent<BoxCollider>();
    trigger->SetSize({3, 2, 3});
    trigger->SetIsTrigger(true);
    ContactLog* log = zone->AddComponent<ContactLog>();

    for (int step = 0; step < 300; ++step) {
        // The target is set before each step; 300 moves of 0.04 add up to 12 units, from x = -6 to
        // about 6, through the pile.
        kin->MovePosition(kin->position() + Vector3(0.04f, 0, 0));
        rt.Step(kStep);
    }
    Hash h;
    // The hash depends on order, so bodies are visited in creation order.
    for (Rigidbody* rb : bodies) {
        h.Add(rb->position());
        Quaternion q = rb->rotation();
        h.Add(Vector3(q.x, q.y, q.z));
        h.Add(q.w);
        h.Add(rb->velocity());
        h.Add(rb->angularVelocity());
    }
    // Trigger counts join the hash too, so contact reporting must repeat as well as motion: 12
    // enters and 345 stays add 12345.
    h.Add(static_cast<float>(log->triggerEnter * 1000 + log->triggerStay));
    return h.value;
}

}  // namespace

TEST(DeterminismTest, SameSceneGivesTheSameHashInFreshWorlds) {
    uint64_t first = RunScene(0);
    uint64_t second = RunScene(0);
    EXPECT_EQ(first, second);
    // The hash does see the simulation: a millimetre of difference changes it.
    EXPECT_NE(first, RunScene(0.001f));
}
