// Water: the target height at the lowest water mark of the sections on the main track as they
// stream in and out, the water object gliding to it, Archimedes on a box half under water (the
// push equals the weight, shared evenly by the submerged corners), the water-exit event, and a
// drowned knife floating back up.
#include <gtest/gtest.h>

#include "HazardScene.h"
#include "engine/physics/Physics.h"
#include "game/flow/LevelManager.h"
#include "game/hazards/DeadlyWater.h"
#include "game/hazards/Floater.h"
#include "game/hazards/WaterFloating.h"
#include "game/hazards/WaterLevelManager.h"
#include "game/hazards/WaterLeveler.h"
#include "game/track/AdvancedSection.h"
#include "game/track/GamePath.h"
#include "game/track/WaterTag.h"
#include "track/TrackFixture.h"

using namespace game;
using namespace hazardtest;

namespace {

// An inactive section prototype 20 long whose end is `drop` lower, with its water mark
// `waterDepth` below its start.
GameObject* WetSection(const std::string& name, float drop, float waterDepth) {
    GameObject* proto =
        tracktest::MakeSectionObject<AdvancedSection>(name, {{0, 0, 0}}, {{0, -drop, 20}}, nullptr, false);
    GameObject* tag = GameObject::Create("WaterTag", proto->transform());
    tag->transform()->SetLocalPosition(Vector3(0, -waterDepth, 10));
    tag->AddComponent<WaterTag>();
    return proto;
}

struct WaterLevelTest : ::testing::Test {
    Runtime rt;
    GamePath* path = nullptr;
    WaterLevelManager* water = nullptr;
    void SetUp() override {
        path = GameObject::Create("MainPath")->AddComponent<GamePath>();
        auto* levels = GameObject::Create("Levels")->AddComponent<LevelManager>();
        levels->mainPath = path;
        levels->SetEnabled(false);  // the track is the test's: no first reset
        water = GameObject::Create("Water")->AddComponent<WaterLevelManager>();
        rt.Step(1.0 / 60);
    }
};

TEST_F(WaterLevelTest, TheWaterFollowsTheLowestSectionAsSectionsStream) {
    GameObject* surface = GameObject::Create("Surface");
    surface->transform()->SetPosition(Vector3(0, 3, 0));
    auto* leveler = surface->AddComponent<WaterLeveler>();
    int inits = 0;
    Subscription init = water->OnInit.Subscribe([&] { ++inits; });
    rt.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(leveler->waterHeight(), 0.0f);  // jumped to the empty track's target

    path->Add(WetSection("Shallow", 3, 6));
    EXPECT_FLOAT_EQ(water->height(), -6.0f);
    EXPECT_EQ(inits, 1);
    rt.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(leveler->waterHeight(), -6.0f);  // the first section: a jump, no glide

    // After a section that drops 3, one with its mark 6 below its own start: the water sinks to
    // -9 over seconds.
    path->Add(WetSection("Deep", 0, 6));
    EXPECT_FLOAT_EQ(water->height(), -9.0f);
    EXPECT_EQ(inits, 1);
    rt.Run(60, 1.0 / 60);
    EXPECT_GT(leveler->waterHeight(), -7.0f);
    EXPECT_LT(leveler->waterHeight(), -6.0f);
    rt.Run(1200, 1.0 / 60);
    EXPECT_NEAR(leveler->waterHeight(), -9.0f, 0.01f);

    // When it leaves, the water rises back.
    path->RemoveLast();
    EXPECT_FLOAT_EQ(water->height(), -6.0f);
    rt.Run(1200, 1.0 / 60);
    EXPECT_NEAR(leveler->waterHeight(), -6.0f, 0.01f);
    // The last section gone changes nothing.
    path->RemoveLast();
    EXPECT_FLOAT_EQ(water->height(), -6.0f);
}

struct FloaterTest : knifetest::KnifeSceneTest {
    Rigidbody* body = nullptr;
    Floater* floater = nullptr;
    WaterFloating* surface = nullptr;
    // A 1 x 1 x 1 box of mass 2 centred at `at`, over water at height 0.
    void Make(Vector3 at, float immersion) {
        surface = GameObject::Create("Water")->AddComponent<WaterFloating>();
        GameObject* box = GameObject::Create("Box");
        box->transform()->SetPosition(at);
        body = box->AddComponent<Rigidbody>();
        body->SetMass(2.0f);
        floater = box->AddComponent<Floater>();
        floater->floaterCollider = box->AddComponent<BoxCollider>();
        floater->floaterRigidbody = body;
        floater->ImmersionControl = immersion;
    }
};

TEST_F(FloaterTest, ABoxHalfUnderWaterIsPushedUpByItsWeightOnItsFourBottomCorners) {
    Make(Vector3::zero, 0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(floater->ImmersionRate, 0.5f);
    EXPECT_FLOAT_EQ(floater->VolumeInWater, 0.5f);
    EXPECT_NEAR(floater->ArchimedesPush, 2.0f * -Physics::gravity().y, 1e-4f);
    EXPECT_TRUE(floater->inWater);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const Floater::Buoy& b = floater->buoys[static_cast<size_t>(i)];
        const bool bottom = Floater::CornerSigns(i).y < 0.0f;
        EXPECT_EQ(b.inWater, bottom);
        EXPECT_FLOAT_EQ(b.ForceFactor, bottom ? 0.25f : 0.0f);
    }
    // In equilibrium it stays where it is.
    Frames(100);
    EXPECT_NEAR(body->position().y, 0.0f, 0.02f);
}

TEST_F(FloaterTest, NaturalDensityAndLeavingTheWater) {
    // Without an immersion control the water's own density pushes (0.7 of the box under water);
    // a surface that drops away leaves the box once.
    Make(Vector3(0, -0.2f, 0), 0.0f);
    int exits = 0, enters = 0;
    Subscriptions subs;
    subs += floater->OnWaterExit.Subscribe([&] { ++exits; });
    subs += floater->OnWaterEnter.Subscribe([&] { ++enters; });
    body->SetUseGravity(false);
    Frames(1);
    EXPECT_FLOAT_EQ(floater->densityFactor, 1.0f);
    EXPECT_NEAR(floater->ArchimedesPush, 2.0f * 0.7f * -Physics::gravity().y, 1e-3f);
    EXPECT_EQ(enters, 1);
    surface->transform()->SetPosition(Vector3(0, -50, 0));
    Frames(10);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(floater->inWater);
    // Kinematic: nothing at all.
    surface->transform()->SetPosition(Vector3::zero);
    body->SetIsKinematic(true);
    Frames(5);
    EXPECT_EQ(enters, 1);
}

TEST_F(HazardSceneTest, ADrownedKnifeFloats) {
    GameObject::Create("Surface")->AddComponent<WaterFloating>();
    MakeTriggerBox("Deep water", Vector3(0, -3, 0), Vector3(60, 6, 60))->AddComponent<DeadlyWater>();
    knife = knifetest::MakeKnife<DrawKnifeWhorlix>(Vector3(0, 6, 0), &parts, Vector3(0, -20, 0),
                                                   [](DrawKnifeWhorlix& k) {
                                                       k.killableAllowedKillers = {KillerType::WATER};
                                                       auto* f = k.gameObject()->AddComponent<Floater>();
                                                       f->floaterCollider = k.drawKnifeCollider;
                                                       f->floaterRigidbody = k.rb;
                                                       f->ImmersionControl = 0.4f;
                                                   });
    Frames(1);
    ASSERT_TRUE(knife->floater);
    EXPECT_FALSE(knife->floater->enabled());  // off while alive
    Frames(60);
    ASSERT_TRUE(knife->isDead);
    EXPECT_TRUE(knife->floater->enabled());
    Frames(250);  // 5 s: it has come back up and bobs at the surface
    EXPECT_GT(knife->transform()->position().y, -1.0f);
    EXPECT_LT(knife->transform()->position().y, 0.9f);
}

}  // namespace
