// Each hazard as the knife meets it on the track: a wall across the rail, a saw blade over a
// trunk, deadly water under a fall and an iron trunk. A vulnerable knife dies; an invulnerable
// (shielded) one is spared by everything but water; a knife that opens its ring as it passes a
// blade or rides an iron trunk open is spared too.
#include <gtest/gtest.h>

#include "HazardScene.h"
#include "game/carving/IronTrunk.h"
#include "game/hazards/CircularBlade.h"
#include "game/hazards/DeadlyWater.h"
#include "game/hazards/Wall.h"

using namespace game;
using namespace hazardtest;

namespace {

enum class Hazard { Wall, Blade, Water, Iron };

struct KillCase {
    const char* name;
    Hazard hazard;
    bool hold;  // the player holds (the ring closes on the trunk)
    bool invulnerable;
    bool dies;
};

struct HazardKillTest : HazardSceneTest, ::testing::WithParamInterface<KillCase> {
    void Build(const KillCase& c) {
        switch (c.hazard) {
            case Hazard::Wall: {
                MakeWhorlix(Vector3(0, 5, -0.2f));
                RidableLine* rail = knifetest::MakeRail({{0, 5, -5}, {0, 5, 60}}, 0.35f, "Rail", false);
                GameObject* wall = GameObject::Create("Wall");
                wall->transform()->SetPosition(Vector3(0, 5, 10));
                wall->AddComponent<Rigidbody>()->SetIsKinematic(true);
                GameObject* trigger = MakeTriggerBox("WallTrigger", Vector3(0, 5, 10), Vector3(3, 3, 0.5f));
                trigger->transform()->SetParent(wall->transform(), true);
                wall->AddComponent<Wall>()->wallTriggers = {trigger->GetComponent<BoxCollider>()};
                Arm(c);
                Ride(rail, c.hold);
                break;
            }
            case Hazard::Blade: {
                MakeWhorlix(Vector3(0, 5, -0.2f));
                Trunk* trunk = MakeTrunk(Vector3(0, 5, 0), 30.0f);
                GameObject* blade = GameObject::Create("Blade");
                blade->transform()->SetPositionAndRotation(Vector3(0, 6.2f, 12), Quaternion::Euler(0, 0, 90));
                blade->AddComponent<SphereCollider>()->SetRadius(0.9f);
                blade->GetComponent<SphereCollider>()->SetIsTrigger(true);
                blade->AddComponent<CircularBlade>()->speed = 540.0f;
                Frames(1);
                Arm(c);
                Ride(trunk->GetComponent<RidableLine>(), c.hold);
                break;
            }
            case Hazard::Water: {
                MakeWhorlix(Vector3(0, 5, 0), Vector3(0, -20, 0));
                MakeTriggerBox("Water", Vector3(0, -3, 0), Vector3(60, 4, 60))->AddComponent<DeadlyWater>();
                Arm(c);
                break;
            }
            case Hazard::Iron: {
                MakeWhorlix(Vector3(0, 5, -0.2f));
                Trunk* trunk = MakeTrunk(Vector3(0, 5, 0), 20.0f, "Iron");
                trunk->gameObject()->AddComponent<IronTrunk>();
                Frames(1);
                Arm(c);
                Ride(trunk->GetComponent<RidableLine>(), c.hold);
                break;
            }
        }
    }
    void Arm(const KillCase& c) {
        if (c.invulnerable) knife->StartInvulnerability();
    }
};

TEST_P(HazardKillTest, TheKnifeDiesOrIsSpared) {
    const KillCase& c = GetParam();
    Build(c);
    Frames(90);  // 1.8 s: well past the hazard at 12 units per second
    EXPECT_EQ(knife->isDead, c.dies);
    if (c.dies) {
        EXPECT_TRUE(knife->deathSequenceRunning() || menus->currentMenu() != MenuType::START);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Hazards, HazardKillTest,
    ::testing::Values(KillCase{"WallKillsARidingKnife", Hazard::Wall, false, false, true},
                      KillCase{"WallSparesAShieldedKnife", Hazard::Wall, false, true, false},
                      KillCase{"BladeKillsADiggingKnife", Hazard::Blade, true, false, true},
                      KillCase{"BladeSparesAKnifeThatPassesOpen", Hazard::Blade, false, false, false},
                      KillCase{"BladeSparesAShieldedDiggingKnife", Hazard::Blade, true, true, false},
                      KillCase{"WaterDrownsAFallingKnife", Hazard::Water, false, false, true},
                      KillCase{"WaterDrownsEvenAShieldedKnife", Hazard::Water, false, true, true},
                      KillCase{"IronKillsARingClosedInsideIt", Hazard::Iron, true, false, true},
                      KillCase{"IronSparesAKnifeRidingItOpen", Hazard::Iron, false, false, false}),
    [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

// An invulnerable knife carves iron: the rail lets it dig, and it is not killed.
TEST_F(HazardSceneTest, AShieldedKnifeCarvesIron) {
    MakeWhorlix(Vector3(0, 5, -0.2f));
    Trunk* trunk = MakeTrunk(Vector3(0, 5, 0), 20.0f, "Iron");
    trunk->gameObject()->AddComponent<IronTrunk>();
    Frames(1);
    auto* rail = trunk->GetComponent<RidableLine>();
    EXPECT_FALSE(rail->allowDigging);
    knife->StartInvulnerability();
    Ride(rail, true);
    Frames(40);
    EXPECT_FALSE(knife->isDead);
    EXPECT_TRUE(rail->allowDigging);
    EXPECT_TRUE(trunk->hasBeenDug);
}

}  // namespace
