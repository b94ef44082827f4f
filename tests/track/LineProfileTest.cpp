// Rail companions: the speed regulator landing on its target, the camera-profile switch while a
// knife rides and digs, followers of the knife, and the Bezier authoring aid.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraHandler.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/track/AlignOnDrawKnifePosX.h"
#include "game/track/BezierCurve.h"
#include "game/track/FollowOnLine.h"
#include "game/track/LineLoadProfile.h"
#include "game/track/LineSpeedControler.h"
#include "knife/KnifeScene.h"

using namespace game;
using namespace knifetest;

namespace {

// Puts a knife on straight rails in a small scene, steps virtual time and checks what the
// components beside the rail make of the ride. The rail is the shared state: entering it starts
// the regulator and loads a camera profile, its speed and acceleration show the regulation, and
// its digging events swap profiles. Scenes are built first, then run for a frame or more, and only
// then does the knife get a velocity and enter. The curve test at the end needs no frames at all.
TEST(LineSpeedControlerTest, ReachesTheTargetWithoutOvershootAndLeavesADeadKnifeAlone) {
    Runtime rt;
    const double step = 0.034;  // the phone's physics step
    // The fixed step equals the frame length passed to Run, so each frame carries one physics step
    // and the expected speeds can be counted in steps.
    Time::SetFixedDeltaTime(static_cast<float>(step));
    RidableLine* rail = MakeRail({{0, 0, -10}, {0, 0, 500}}, 0.35f, "Rail", false);
    auto* speed = rail->gameObject()->AddComponent<LineSpeedControler>();
    KnifeParts parts;
    DrawKnifePhysics* knife = MakeKnife({0, 0, 0}, &parts, Vector3::zero);
    rt.Run(1, step);
    parts.body->SetVelocity(Vector3(0, 0, 8));
    ASSERT_TRUE(rail->Enter(knife));
    EXPECT_FLOAT_EQ(speed->initTargetSpeed(), 12.0f);
    rt.Run(10, step);
    EXPECT_NEAR(rail->v_Fixed, 8 + 5 * 10 * step, 1e-3f);  // 5 units/s per second
    // At 0.17 units/s per step, the 23rd step ends at 11.91. The next full step would give 12.08,
    // so it has to be shortened to land on 12.
    rt.Run(15, step);  // 0.85 s in all: 12.25 unless cut short in the last step
    EXPECT_NEAR(rail->v_Fixed, 12.0f, 1e-4f);
    rt.Run(10, step);
    EXPECT_NEAR(rail->v_Fixed, 12.0f, 1e-4f);
    EXPECT_NEAR(rail->a, 0.0f, 1e-2f);

    speed->targetSpeed = 10;  // above the target: Dcc
    // Five steps take 0.85 off, giving 11.15. The target of 10 is still ahead, so the knife dies
    // in the middle of the slowdown.
    rt.Run(5, step);
    EXPECT_NEAR(rail->v_Fixed, 12 - 5 * 5 * step, 1e-3f);
    knife->isDead = true;
    const float a = rail->a;
    rt.Run(5, step);
    EXPECT_EQ(rail->a, a);  // no longer driven
}

struct LineLoadProfileTest : KnifeSceneTest {
    CameraController* camera = nullptr;
    // The three profiles are told apart by address alone, so each must stay a separate object.
    std::shared_ptr<CameraProfile> own = std::make_shared<CameraProfile>();
    std::shared_ptr<CameraProfile> riding = std::make_shared<CameraProfile>();
    std::shared_ptr<CameraProfile> digging = std::make_shared<CameraProfile>();
    DrawKnifePhysics* knife = nullptr;
    KnifeParts parts;

    void SetUp() override {
        KnifeSceneTest::SetUp();
        // The config records are static and outlive a test, so they are reset here and again in
        // TearDown; otherwise a switch set by one test would carry over to the next.
        RemoteConfigLoader::ResetRecords();
        RemoteConfigLoader::VisualConfig.SpeedEffect = true;
        GameObject* rig = GameObject::Create("Rig");
        // The rig stays inactive until the handler has its profile and the controller exists, so
        // activation finds both in place.
        rig->SetActive(false);
        GameObject* cam = GameObject::Create("Camera", rig->transform());
        cam->AddComponent<CameraHandler>()->profile = own;
        camera = rig->AddComponent<CameraController>();
        rig->SetActive(true);
        knife = MakeKnife({0, 0, 0}, &parts, Vector3::zero);
    }
    void TearDown() override { RemoteConfigLoader::ResetRecords(); }
    // Profiles are assigned before any frame runs. Callers must set SpeedEffect before stepping,
    // since the component does not survive the first frames when it is off.
    RidableLine* ProfiledRail(const std::string& name, float from, float to, bool withProfiles = true) {
        RidableLine* rail = MakeRail({{0, 0, from}, {0, 0, to}}, 1.8f, name, false);
        auto* p = rail->gameObject()->AddComponent<LineLoadProfile>();
        if (withProfiles) {
            p->defaultProfile = riding;
            p->diggingProfile = digging;
        }
        return rail;
    }
    const CameraProfile* Loaded() const { return camera->currentProfileRef().get(); }
};

TEST_F(LineLoadProfileTest, RidingAndDiggingSwitchTheCameraAndLeavingResetsIt) {
    RidableLine* a = ProfiledRail("A", -5, 10);
    RidableLine* b = ProfiledRail("B", 9, 20);
    RidableLine* bare = MakeRail({{0, 0, 19}, {0, 0, 30}}, 0.35f, "Bare", false);
    Frames(1);
    ASSERT_EQ(Loaded(), own.get());
    parts.body->SetVelocity(Vector3(0, 0, 10));
    ASSERT_TRUE(a->Enter(knife));
    EXPECT_EQ(Loaded(), riding.get());
    Frames(2);
    // The digging events are raised by hand, so the switch is checked without anything to cut on
    // the rail.
    a->onStartDigging.Invoke(knife);
    EXPECT_EQ(Loaded(), digging.get());
    a->onStopDigging.Invoke(knife);
    EXPECT_EQ(Loaded(), riding.get());
    // Straight onto another profiled rail: that rail's profile stays.
    ASSERT_TRUE(b->Enter(knife));
    // Both rails share the same riding profile. Finding the camera's own here would mean that the
    // reset from leaving A had run after B's load.
    EXPECT_EQ(Loaded(), riding.get());
    // Onto a rail without profiles: the camera's own again.
    ASSERT_TRUE(bare->Enter(knife));
    // Nothing on this rail loads a profile, so the reset from leaving B is the last word.
    EXPECT_EQ(Loaded(), own.get());
}

TEST_F(LineLoadProfileTest, WithoutTheSpeedEffectRailsLeaveTheCameraAlone) {
    // SetUp turned the effect on; it must go off before the frames below, in which the component
    // removes itself from the rail.
    RemoteConfigLoader::VisualConfig.SpeedEffect = false;
    RidableLine* a = ProfiledRail("A", -5, 10);
    Frames(2);
    EXPECT_EQ(a->GetComponent<LineLoadProfile>(), nullptr);
    parts.body->SetVelocity(Vector3(0, 0, 10));
    ASSERT_TRUE(a->Enter(knife));
    EXPECT_EQ(Loaded(), own.get());
}

TEST(KnifeFollowersTest, FollowOnLineRidesWithTheKnifeAndAlignOnXEasesSideways) {
    Runtime rt;
    Time::SetFixedDeltaTime(static_cast<float>(kStep));
    RidableLine* rail = MakeRail({{0, 0, 0}, {30, 0, 30}}, 0.35f, "Diagonal", false);
    KnifeParts parts;
    DrawKnifePhysics* knife = MakeKnife({0, 0, 0}, &parts, Vector3::zero);
    auto* follower = GameObject::Create("Glow")->AddComponent<FollowOnLine>();
    follower->ridableLine = rail;
    GameObject* scenery = GameObject::Create("Scenery");
    scenery->transform()->SetPosition(Vector3(30, 2, 7));
    scenery->AddComponent<AlignOnDrawKnifePosX>();
    rt.Run(1, kStep);
    // The knife enters at rest and the rail's speed is then written directly, so the ride does not
    // depend on how entry converts velocity.
    parts.body->SetVelocity(Vector3(0, 0, 0));
    ASSERT_TRUE(rail->Enter(knife));
    rail->v_Fixed = 10;
    rt.Run(30, kStep);
    ExpectVec(follower->transform()->position(), knife->transform()->position(), 1e-3f);
    // A dot product above 0.999 allows about 2.5 degrees between the follower's forward and the
    // diagonal.
    EXPECT_GT(Vector3::Dot(follower->transform()->forward(), Vector3::Normalize(Vector3(1, 0, 1))), 0.999f);
    // The knife is far to the scenery's negative-x side: the scenery follows fast, keeping y and z.
    const Vector3 p = scenery->transform()->position();
    EXPECT_LT(p.x, 30.0f - 5.0f);
    EXPECT_FLOAT_EQ(p.y, 2.0f);
    EXPECT_FLOAT_EQ(p.z, 7.0f);
}

TEST(BezierCurveTest, EvaluatesByRepeatedInterpolationAndReportsAnEmptyCurve) {
    Runtime rt;
    GameObject* go = GameObject::Create("Curve");
    // The offset along z separates the two modes: passing false gives curve-local points, while
    // the default adds the object's position.
    go->transform()->SetPosition(Vector3(0, 0, 100));
    auto* curve = go->AddComponent<BezierCurve>();
    curve->bezierPositions = {{0, 0, 0}, {0, 4, 0}, {4, 4, 0}};
    // Halfway along the two legs lie (0, 2, 0) and (2, 4, 0); halfway between those is (1, 3, 0).
    ExpectVec(curve->GetPosition(0.5f, false), Vector3(1, 3, 0));
    ExpectVec(curve->GetPosition(2.0f, false), Vector3(4, 4, 0));  // clamped
    ExpectVec(curve->GetPosition(0.5f), Vector3(1, 3, 100));
    curve->bezierPositions.clear();
    LogCapture log;
    // The empty curve yields plain zero, not the object's position at z = 100, and logs one error.
    ExpectVec(curve->GetPosition(0.5f), Vector3::zero);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors().front(), "There is no Bezier Positions in bezierPositions");
}

}  // namespace
