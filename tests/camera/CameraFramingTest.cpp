// Camera framing: where the handler puts the camera for a still, a moving and a growing tracked
// set; the steering of the look angles; switches of profile and target without a jump; the shake;
// destroyed targets; paused frames and the reset.
#include "CameraFixture.h"

using namespace game;
using namespace cameratest;

namespace {
struct FramingTest : ::testing::Test {
    Runtime rt;
    void Run(float seconds) { rt.Run(static_cast<int>(std::lround(seconds * 60.0f)), 1.0 / 60.0); }
};
}  // namespace

TEST_F(FramingTest, StillTargetIsFramedFromTheProfileOrientationAtItsDepth) {
    auto profile = MakeProfile("still", [](CameraProfile& p) { p.positionOffset = Vector3(0, 1, 0); });
    Rig rig = MakeRig(profile, {0, 5, -10}, {5, 10, 0});
    Transform* target = MakeTarget("Target", {3, 0, 8});
    rig.controller->Track(target);
    Run(6);

    // The steering settles within a few hundredths of a degree: its acceleration steps (4 rad/s2
    // over a 60th of a second) leave that much.
    EXPECT_LT(AngleGap(rig.eye()->localEulerAngles(), Vector3(20, -30, 0)), 0.1f);
    ExpectNear(rig.eye()->position(), Vector3(3, 1, 8) - ViewForward(*rig.handler()) * 10.0f, 1e-3f);
    // The target sits one offset below the middle of the picture.
    const Vector3 vp = rig.camera()->WorldToViewportPoint(Vector3(3, 1, 8));
    EXPECT_NEAR(vp.x, 0.5f, 1e-3f);
    EXPECT_NEAR(vp.y, 0.5f, 1e-3f);
    EXPECT_NEAR(vp.z, 10.0f, 0.01f);
}

TEST_F(FramingTest, MovingTargetIsFramedAheadByItsVelocityTimesTheLookAhead) {
    auto profile = MakeProfile("ahead", [](CameraProfile& p) {
        p.predictFactor = Vector3(0, 0, 0.5f);
        p.smoothTimePredict = 0.3f;
    });
    Rig rig = MakeRig(profile);
    Transform* target = MakeTarget("Knife", {0, 0, 0});
    rig.controller->Track(target);
    Run(0.5f);
    for (int i = 0; i < 240; ++i) {
        target->Translate(Vector3(0, 0, 12 * kDt), Space::World);
        // Tracking the same transform again is not a change of targets: the look-ahead stays.
        if (i % 30 == 0) rig.controller->Track(target);
        rt.Step(1.0 / 60);
    }
    const CameraHandler& h = *rig.handler();
    ExpectNear(h.smoothPosPredictMove, Vector3(0, 0, 6), 0.01f);
    // The centre lags by about speed x smoothing time; the framing point leads by the rest.
    EXPECT_NEAR(h.lookPoint.z - target->position().z, 6.0f - 12.0f * 0.1f, 0.1f);
    ExpectNear(rig.eye()->position(), h.lookPoint - ViewForward(h) * 10.0f, 1e-3f);
}

TEST_F(FramingTest, GrowingTrackedSetPullsTheCameraBack) {
    auto profile = MakeProfile("grow", [](CameraProfile& p) {
        p.sizeFactorDepth = 0.5f;
        p.smoothTimeDepth = 0.2f;
    });
    Rig rig = MakeRig(profile);
    Transform* a = MakeTarget("A", {0, 0, 0});
    Transform* b = MakeTarget("B", {0, 0, 0});
    rig.controller->Track(std::vector<Transform*>{a, b});
    float last = 0.0f;
    for (float spread : {0.0f, 4.0f, 12.0f}) {
        SCOPED_TRACE(spread);
        b->SetPosition(Vector3(spread * 0.6f, 0, spread * 0.8f));
        Run(3);
        const CameraHandler& h = *rig.handler();
        EXPECT_NEAR(h.smoothDepth, 10.0f + spread * 0.5f, 1e-3f);
        EXPECT_NEAR((rig.eye()->position() - h.lookPoint).magnitude(), 10.0f + spread * 0.5f, 1e-3f);
        ExpectNear(h.lookPoint, b->position() / 2.0f, 1e-3f);
        EXPECT_GE(h.smoothDepth, last);
        last = h.smoothDepth;
    }
}

TEST_F(FramingTest, SteeringTurnsWithBoundedAccelerationAndSpeed) {
    auto profile = MakeProfile("steer", [](CameraProfile& p) {
        p.targetOrientation = Vector3(30, -45, 0);
        p.AccToOrientation = 2;
        p.speedToOrientation = 1;
    });
    Rig rig = MakeRig(profile, {0, 5, -10}, {10, 20, 0});
    rig.controller->Track(MakeTarget("T", {0, 0, 0}));
    CameraHandler& h = *rig.handler();
    Vector3 speed = h.orientationSpeed, angles = h.eulerAngleLookAt;
    float fastest = 0.0f, largestTurn = 0.0f;
    for (int i = 0; i < 600; ++i) {
        rt.Step(1.0 / 60);
        const Vector3 change = h.orientationSpeed - speed;
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_LE(std::fabs(change[axis]), 2.0f * kDt + 1e-5f) << "frame " << i;
        EXPECT_LE(h.orientationSpeed.magnitude(), 1.0f + 1e-5f) << "frame " << i;
        fastest = std::max(fastest, h.orientationSpeed.magnitude());
        largestTurn = std::max(largestTurn, AngleGap(h.eulerAngleLookAt, angles));
        speed = h.orientationSpeed;
        angles = h.eulerAngleLookAt;
    }
    EXPECT_NEAR(fastest, 1.0f, 1e-3f);  // 65 degrees to turn: it reaches full speed on the way
    EXPECT_LE(largestTurn, 1.0f * Mathf::Rad2Deg * kDt + 1e-3f);
    EXPECT_LT(AngleGap(rig.eye()->localEulerAngles(), Vector3(30, -45, 0)), 0.1f);

    // Released, the steering stops where it stands; a profile brings it back.
    h.SetCameraOrientation(Vector3(10, 0, 0));
    rig.controller->ReleaseCameraOrientation();
    Run(2);
    EXPECT_LT(AngleGap(h.eulerAngleLookAt, Vector3(30, -45, 0)), 1.0f);
    rig.controller->LoadProfile(MakeProfile("back", [](CameraProfile& p) {
        p.targetOrientation = {10, 0, 0};
    }));
    Run(4);
    EXPECT_LT(AngleGap(h.eulerAngleLookAt, Vector3(10, 0, 0)), 0.1f);
}

TEST_F(FramingTest, ProfileAndTargetSwitchesGlideWithoutAJump) {
    auto main = MakeProfile("main", [](CameraProfile& p) {
        p.positionOffset = Vector3(0, 1.5f, 0);
        p.predictFactor = Vector3(0, 0, 0.25f);
    });
    auto death = MakeProfile("death", [](CameraProfile& p) {
        p.targetOrientation = Vector3(35, -20, 0);
        p.depth = 6;
        p.fieldOfView = 45;
        p.positionOffset = Vector3(1, 0, 0);
        p.orientationOffset = Vector3(0, 0, 8);
        p.smoothTimeDepth = 1.2f;
        p.smoothTimeFOV = 1;
    });
    Rig rig = MakeRig(main);
    Transform* knife = MakeTarget("Knife", {0, 0, 0});
    Transform* box = MakeTarget("Box", {0, 3, 12});
    rig.controller->Track(knife);
    Run(2);

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Step> steps = {
        {"death profile, targets cleared",
         [&] {
             rig.controller->ResetTargets();
             rig.controller->LoadProfile(death);
         }},
        {"a far target", [&] { rig.controller->Track(box, 0.5f); }},
        {"back to the start profile", [&] { rig.controller->ResetProfile(); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        Vector3 before = rig.eye()->position();
        float fov = rig.camera()->fieldOfView;
        const float fovGap = std::fabs(rig.handler()->GetFOV() - fov);
        s.change();
        // Smooth-damp from rest peaks at gap x 2 / smooth time / e per second.
        const float fovAllowed = std::max(fovGap, std::fabs(rig.handler()->GetFOV() - fov)) * 2.0f /
                                     rig.handler()->profile->smoothTimeFOV / std::exp(1.0f) * kDt * 1.05f +
                                 1e-4f;
        float first = 0.0f, largest = 0.0f, largestFov = 0.0f;
        for (int i = 0; i < 360; ++i) {
            rt.Step(1.0 / 60);
            const float step = (rig.eye()->position() - before).magnitude();
            if (i == 0) first = step;
            largest = std::max(largest, step);
            largestFov = std::max(largestFov, std::fabs(rig.camera()->fieldOfView - fov));
            EXPECT_LT(rig.handler()->smoothPosPredictMove.magnitude(), 0.01f) << "no look-ahead spike";
            before = rig.eye()->position();
            fov = rig.camera()->fieldOfView;
        }
        // Smooth-damp starts from rest: the first frame barely moves, and no frame moves more
        // than the 12-unit glide to the far target allows (its top speed is distance x 2 / smooth
        // time / e, about 18 units a second).
        EXPECT_LT(first, 0.1f);
        EXPECT_LT(largest, 0.5f);
        EXPECT_LE(largestFov, fovAllowed);
    }
    // Arrived where the start profile frames the far target.
    EXPECT_NEAR(rig.camera()->fieldOfView, 60.0f, 1e-3f);
    ExpectNear(rig.handler()->lookPoint, box->position(), 1e-3f);
}

TEST_F(FramingTest, ShakeJittersWithinItsAmplitudeAndEasesBack) {
    Rig rig = MakeRig(MakeProfile("shake"));
    rig.controller->Track(MakeTarget("T", {0, 0, 0}));
    Run(3);
    CameraHandler& h = *rig.handler();
    const Vector3 rest = rig.eye()->position();
    Random::InitState(7);
    rig.controller->Shake(0.2f, 0.3f, 60, 0.025f);
    int draws = 0;
    float furthest = 0.0f;
    Vector3 last = h.posVibration;
    for (int i = 0; i < 12; ++i) {
        rt.Step(1.0 / 60);
        if (!(h.posVibration == last)) ++draws;
        last = h.posVibration;
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_LE(std::fabs(h.posVibration[axis]), 0.3f);
        furthest = std::max(furthest, (rig.eye()->position() - rest).magnitude());
    }
    EXPECT_GE(draws, 10);  // a new offset at most once a frame, nearly every frame at 60 per second
    EXPECT_LE(draws, 12);
    EXPECT_GT(furthest, 0.05f);
    EXPECT_LE(furthest, 0.3f * std::sqrt(3.0f));
    Run(0.3f);
    EXPECT_EQ(h.posVibration, Vector3::zero);
    EXPECT_LT((rig.eye()->position() - rest).magnitude(), 1e-3f);

    // A new shake replaces a running one.
    rig.controller->Shake(1, 0.1f, 30, 0.05f);
    rig.controller->Shake();
    EXPECT_FLOAT_EQ(h.timerVibrations, 0.1f);
    EXPECT_FLOAT_EQ(h.amplitudeVibrations, 0.3f);
    EXPECT_FLOAT_EQ(h.frequenceVibrations, 60.0f);
    EXPECT_FLOAT_EQ(h.smoothTimeVibrations, 0.025f);
}

TEST_F(FramingTest, DestroyedTargetsAreIgnoredAndAnEmptySetHoldsItsLastCentre) {
    Rig rig = MakeRig(MakeProfile("destroyed"));
    Transform* a = MakeTarget("A", {0, 0, 0});
    Transform* b = MakeTarget("B", {10, 0, 0});
    rig.controller->Track(std::vector<Transform*>{a, b});
    Run(2);
    ExpectNear(rig.handler()->lookPoint, Vector3(5, 0, 0), 1e-3f);
    Runtime::Current().Destroy(b->gameObject());
    Run(2);
    ExpectNear(rig.handler()->lookPoint, Vector3(0, 0, 0), 1e-3f);
    a->SetPosition(Vector3(0, 0, 4));
    Run(2);
    Runtime::Current().Destroy(a->gameObject());
    Run(2);
    const CameraHandler& h = *rig.handler();
    ExpectNear(h.lookPoint, Vector3(0, 0, 4), 1e-3f);
    ExpectNear(h.lastKnownPosition, Vector3(0, 0, 4), 1e-6f);
    EXPECT_TRUE(Finite(rig.eye()->position()));
}

TEST_F(FramingTest, PausedFramesKeepEveryPartStill) {
    // Straight after creation every smoothed part sits on its target: a zero time step there was
    // where the camera turned into NaN.
    auto profile = MakeProfile("paused", [](CameraProfile& p) {
        p.orientationOffset = Vector3(3, 4, 0);
        p.predictFactor = Vector3(0.5f, 0.5f, 0.5f);
    });
    Rig rig = MakeRig(profile);
    Time::SetTimeScale(0);
    const Vector3 position = rig.eye()->position();
    const float fov = rig.camera()->fieldOfView;
    Run(1);
    EXPECT_TRUE(Finite(rig.eye()->position()));
    ExpectNear(rig.eye()->position(), position, 1e-4f);
    EXPECT_EQ(rig.camera()->fieldOfView, fov);
    EXPECT_EQ(rig.handler()->velocitySmoothDepth, 0.0f);

    // Paused mid-glide: values and velocities wait for the clock.
    Time::SetTimeScale(1);
    Transform* t = MakeTarget("T", {4, 0, 20});
    rig.controller->Track(t);
    Run(0.2f);
    const CameraHandler& h = *rig.handler();
    const Vector3 moving = rig.eye()->position(), velocity = h.velocitySmoothPosTargets;
    Time::SetTimeScale(0);
    Run(0.5f);
    EXPECT_EQ(rig.eye()->position(), moving);
    EXPECT_EQ(h.velocitySmoothPosTargets, velocity);
    EXPECT_TRUE(Finite(h.eulerAngleLookAt));
    Time::SetTimeScale(1);
}

TEST_F(FramingTest, ResetContinuesFromTheCreationPoseWithoutAJump) {
    // With an orientation offset and offsets in the view frame: the cases where a reset used to
    // leave the camera half a unit or more away from where the next frame put it. The profile aims
    // at the creation angles, so the steering does not move the camera either.
    struct Case {
        const char* what;
        Vector3 orientationOffset, selfOffset, positionOffset;
    };
    for (const Case& c : {Case{"plain", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
                          Case{"orientation offset", {6, 12, 0}, {0, 0, 0}, {0, 1.5f, 0}},
                          Case{"all offsets", {6, -12, 4}, {1, 0.5f, -2}, {0, 1.5f, 0}}}) {
        SCOPED_TRACE(c.what);
        const Vector3 start(2, 8, -12), angles(24, -28, 4);
        auto profile = MakeProfile(c.what, [&](CameraProfile& p) {
            p.orientationOffset = c.orientationOffset;
            p.selfPositionOffset = c.selfOffset;
            p.positionOffset = c.positionOffset;
            p.targetOrientation = angles - c.orientationOffset;
            p.depth = 16;
        });
        Rig rig = MakeRig(profile, start, angles);
        rt.Step(1.0 / 60);
        EXPECT_LT((rig.eye()->localPosition() - start).magnitude(), 1e-3f);
        EXPECT_LT(AngleGap(rig.eye()->localEulerAngles(), angles), 0.01f);

        // Later, from elsewhere, with a look-ahead under way: back to the creation pose, and the
        // next frame moves on from there only as far as the look-ahead's own velocity carries it.
        CameraHandler& h = *rig.handler();
        h.profile->predictFactor = Vector3(0, 0, 0.5f);
        Transform* target = MakeTarget("T", {5, 0, 30});
        rig.controller->Track(target);
        for (int i = 0; i < 30; ++i) {
            target->Translate(Vector3(0, 0, 12 * kDt), Space::World);
            rt.Step(1.0 / 60);
        }
        ASSERT_GT(h.smoothPosPredictMove.z, 1.0f);
        rig.controller->Reset();
        EXPECT_EQ(rig.eye()->localPosition(), start);
        rig.controller->ResetTargets();
        const float carried = h.velocitySmoothPosPredictMove.magnitude() * kDt;
        rt.Step(1.0 / 60);
        EXPECT_LT((rig.eye()->localPosition() - start).magnitude(), carried + 1e-3f);
        EXPECT_LT(AngleGap(rig.eye()->localEulerAngles(), angles), 0.01f);
        Runtime::Current().Destroy(rig.root);
        rt.Step(1.0 / 60);
    }
}

TEST(CameraLookAt, AnEyeOnTheFramingPointKeepsItsAngles) {
    const Vector3 current(20, 30, 5), p(1, 2, 3);
    EXPECT_EQ(CameraHandler::GetEulerAngleLookAt(current, p, p, false, false, Vector2(1, 1)), current);
    EXPECT_EQ(CameraHandler::GetEulerAngleLookAt(current, p, p, false, false, Vector2(0.3f, 0.3f)), current);
    // Elsewhere a full share looks straight at the point, a frozen axis or a zero share does not.
    const Vector3 ahead = CameraHandler::GetEulerAngleLookAt(current, Vector3(0, 10, 0), Vector3(0, 0, 10),
                                                             false, false, Vector2(1, 1));
    EXPECT_NEAR(ahead.x, 45.0f, 1e-3f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-3f);
    EXPECT_EQ(ahead.z, 5.0f);
    const Vector3 frozen = CameraHandler::GetEulerAngleLookAt(current, Vector3(0, 10, 0), Vector3(0, 0, 10),
                                                              true, false, Vector2(1, 0));
    EXPECT_EQ(frozen, current);
}

TEST(CameraAngles, ClampAngleKeepsTheArcAndSnapsToTheNearerEnd) {
    struct Case {
        float angle, min, max, expected;
    };
    for (const Case& c : {Case{40, -10, 30, 30}, Case{200, -10, 30, 350}, Case{-20, -10, 30, -10},
                          Case{100, 20, 60, 60}, Case{0, 20, 60, 20}, Case{5, 0, 0, 5}, Case{25, 20, 60, 25},
                          Case{-350, 20, 60, 20}, Case{180, 90, 270, 180}, Case{0, 90, 270, 270}}) {
        SCOPED_TRACE(testing::Message() << c.angle << " in [" << c.min << ", " << c.max << "]");
        EXPECT_FLOAT_EQ(CameraHandler::ClampAngle(c.angle, c.min, c.max), c.expected);
    }
    EXPECT_FLOAT_EQ(CameraHandler::NormalizeAngle360(-90), 270);
    EXPECT_FLOAT_EQ(CameraHandler::NormalizeAngle360(720), 0);
    EXPECT_FLOAT_EQ(CameraHandler::Turn(350, 10), 20);
    EXPECT_FLOAT_EQ(CameraHandler::Turn(0, 180), 180);
    EXPECT_FLOAT_EQ(CameraHandler::Turn(0, -180), 180);
}

TEST_F(FramingTest, FieldOfViewFollowsTheAxisTheClampsAndTheOrthographicExtent) {
    auto profile = MakeProfile("fov", [](CameraProfile& p) {
        p.axis = CameraProfile::FovOrientation::HORIZONTAL;
        p.fieldOfView = 90;
        p.smoothTimeFOV = 0.05f;
    });
    Rig rig = MakeRig(profile);
    CameraHandler& h = *rig.handler();
    // A 9:16 portrait screen.
    EXPECT_NEAR(h.GetFOV(), 2.0f * std::atan(16.0f / 9.0f) * Mathf::Rad2Deg, 1e-3f);
    EXPECT_NEAR(h.GetFOV(), 121.28f, 0.01f);
    h.profile->maxVerticalFOV = 100;
    EXPECT_FLOAT_EQ(h.GetFOV(), 100);
    h.profile->axis = CameraProfile::FovOrientation::VERTICAL;
    h.profile->fieldOfView = 20;
    h.profile->minHorizontalFOV = 35;  // keeps at least 35 degrees across the narrow side
    EXPECT_NEAR(h.GetFOV(),
                2.0f * std::atan(std::tan(17.5f * Mathf::Deg2Rad) * 16.0f / 9.0f) * Mathf::Rad2Deg, 1e-3f);

    // The extent of the tracked set widens an orthographic camera only.
    h.profile->minHorizontalFOV = 0;
    h.profile->fieldOfView = 5;
    h.profile->targetsSizeFactor = 10;
    rig.controller->Track(std::vector<Vector3>{{0, 0, 0}, {0, 3, 0}});
    Run(1);
    EXPECT_NEAR(rig.camera()->fieldOfView, 5.0f, 1e-3f);
    rig.camera()->orthographic = true;
    Run(1);
    EXPECT_NEAR(rig.camera()->orthographicSize, 5.0f + 5.0f * 3.0f * 10.0f / 100.0f, 1e-3f);
}
