// A check point fires for the main knife as it passes through its trigger: the every-time actions
// on each entry, the once-only actions on the first entry only, the stay actions while inside.
// Driven by the physics step: the rider is a kinematic sphere moved through a trigger box.
#include <gtest/gtest.h>

#include "TrackFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/track/CheckPoint.h"

using namespace tracktest;

namespace {

class CheckPointTest : public ::testing::Test {
protected:
    engine::Runtime rt;
    RiderScope rider;
    CheckPoint* check = nullptr;
    int enters = 0, onlyOnce = 0, stays = 0, reached = 0, reachedOnce = 0;
    std::vector<engine::Subscription> subs;

    void SetUp() override {
        GameObject* zone = GameObject::Create("CheckPoint");
        zone->transform()->SetPosition({0, 0, 10});
        auto* box = zone->AddComponent<engine::BoxCollider>();
        box->SetSize({4, 4, 2});
        box->SetIsTrigger(true);
        check = zone->AddComponent<CheckPoint>();
        subs.push_back(check->EnterEvents.AddListener([this] { ++enters; }));
        subs.push_back(check->EnterEventsOnlyOnes.AddListener([this] { ++onlyOnce; }));
        subs.push_back(check->StayEvents.AddListener([this] { ++stays; }));
        subs.push_back(check->OnReached.Subscribe([this] { ++reached; }));
        subs.push_back(check->OnReachedOnlyOnes.Subscribe([this] { ++reachedOnce; }));
    }
    GameObject* Body(GameObject* o) {
        o->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        o->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        return o;
    }
    // Through the zone and out again, 0.5 units per frame.
    void Pass(GameObject* o) {
        for (float z = 0; z <= 20; z += 0.5f) {
            o->transform()->SetPosition({0, 0, z});
            rt.Step(1.0 / 60);
        }
    }
};

TEST_F(CheckPointTest, OnceOnlyActionsRunOnTheFirstPassOnly) {
    Body(rider.rider);
    Pass(rider.rider);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(onlyOnce, 1);
    EXPECT_GT(stays, 0);
    EXPECT_TRUE(check->HaveBeenTrigered);
    Pass(rider.rider);
    EXPECT_EQ(enters, 2);
    EXPECT_EQ(reached, 2);
    EXPECT_EQ(onlyOnce, 1);
    EXPECT_EQ(reachedOnce, 1);
}

TEST_F(CheckPointTest, OtherBodiesAreIgnored) {
    Pass(Body(GameObject::Create("Stone")));
    EXPECT_EQ(enters + onlyOnce + stays, 0);
    EXPECT_FALSE(check->HaveBeenTrigered);
}

}  // namespace
