// Procedural motion components, each after a fixed time on a 60 frames per second clock.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/util/ConstantAcceleration.h"
#include "game/util/ConstantEulerAngles.h"
#include "game/util/ConstantRotation.h"
#include "game/util/MaterialOffsetSpeed.h"
#include "game/util/Oscillation.h"
#include "game/util/TransformRandomizer.h"
#include "math/Expect.h"

using namespace engine;
using namespace game;
using mathtest::ExpectNear;

namespace {
// Builds an oscillator around a rest position: half a second to ramp up or down, one cycle per
// second on x with amplitude 2, nothing on y and z. The component has not run a frame when it is
// returned, so a caller can still change settings such as PlayOnAwake.
Oscillation* Oscillator(Vector3 rest, Oscillation::IdleType type = Oscillation::IdleType::POSITION) {
    GameObject* go = GameObject::Create("osc");
    go->transform()->SetLocalPosition(rest);
    auto* o = go->AddComponent<Oscillation>();
    o->UseFor = type;
    o->StartDuration = 0.5f;
    o->StopDuration = 0.5f;
    o->Frequences = Vector3(1, 0, 0);
    o->Amplitudes = Vector3(2, 0, 0);
    return o;
}
}  // namespace

TEST(MotionTest, OscillationRampsUpRunsAFullSineEachSecondAndStopsAtRest) {
    Runtime rt;
    Oscillation* o = Oscillator(Vector3(5, 1, 0));
    rt.Run(45);  // past the 0.5 s ramp
    EXPECT_EQ(o->CurrentIdleState, Oscillation::IdleState::PLAYING);
    float low = 100, high = -100;
    // 60 frames cover one whole period, so both extremes fall inside the loop. Frames are 6
    // degrees of phase apart, so a sample lies within 3 degrees of each peak and misses it by at
    // most 2 * (1 - cos 3) = 0.003, inside the 0.01 tolerance.
    for (int i = 0; i < 60; ++i) {
        rt.Run(1);
        // The motion is added to the rest position, so the rest x of 5 is taken off to leave the
        // bare swing.
        float x = o->transform()->localPosition().x - 5.0f;
        low = std::min(low, x);
        high = std::max(high, x);
        EXPECT_FLOAT_EQ(o->transform()->localPosition().y, 1.0f);
    }
    EXPECT_NEAR(low, -2.0f, 0.01f);
    EXPECT_NEAR(high, 2.0f, 0.01f);

    // Paused game: nothing moves.
    Vector3 before = o->transform()->localPosition();
    Time::SetTimeScale(0.0f);
    rt.Run(10);
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(o->transform()->localPosition(), before);

    o->Stop();
    // The stop ramp takes 0.5 s, or 30 frames; the other ten leave a margin. The object must end
    // exactly on its rest position, not merely near it.
    rt.Run(40);
    EXPECT_EQ(o->CurrentIdleState, Oscillation::IdleState::STOPPED);
    EXPECT_EQ(o->transform()->localPosition(), Vector3(5, 1, 0));
}

TEST(MotionTest, StoppingAnOscillationThatNeverPlayedLeavesTheObjectWhereItIs) {
    Runtime rt;
    Oscillation* o = Oscillator(Vector3(5, 1, 0), Oscillation::IdleType::SCALE);
    o->PlayOnAwake = false;
    // A scale other than 1 makes the check sensitive: writing back a default scale on Stop would
    // show.
    o->transform()->SetLocalScale(Vector3(2, 2, 2));
    rt.Run(2);
    o->Stop();
    rt.Run(60);
    EXPECT_EQ(o->CurrentIdleState, Oscillation::IdleState::STOPPED);
    EXPECT_EQ(o->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(o->transform()->localPosition(), Vector3(5, 1, 0));
}

TEST(MotionTest, ConstantRotationTurnsAtItsSpeedAndSynchroneObjectsStayInStep) {
    Runtime rt;
    GameObject* parent = GameObject::Create("parent");
    // The tilted parent separates local from world turning: the 90 degrees are expected in the
    // local angles.
    parent->transform()->SetEulerAngles(Vector3(0, 0, 30));
    auto* local = GameObject::Create("local", parent->transform())->AddComponent<ConstantRotation>();
    local->Speed = Vector3(0, 90, 0);
    rt.Run(60);  // 1 s
    EXPECT_NEAR(local->transform()->localEulerAngles().y, 90.0f, 0.01f);

    auto* early = GameObject::Create("early")->AddComponent<ConstantRotation>();
    early->Speed = Vector3(0, 0, 45);
    // Synchrone ties the angle to game time instead of the component's own age. At 60 + 37 + 23 =
    // 120 frames, both stand at 45 * 2 = 90 degrees, although one joined at frame 60 and the other
    // at frame 97.
    early->Synchrone = true;
    rt.Run(37);
    auto* late = GameObject::Create("late")->AddComponent<ConstantRotation>();
    late->Speed = Vector3(0, 0, 45);
    late->Synchrone = true;
    // Neither object has a parent, so world and local turning must give the same angle here.
    late->UseWorldSpace = true;
    rt.Run(23);  // 2 s of game time
    EXPECT_NEAR(early->transform()->eulerAngles().z, 90.0f, 0.01f);
    EXPECT_NEAR(late->transform()->eulerAngles().z, early->transform()->eulerAngles().z, 1e-3f);
}

TEST(MotionTest, ConstantEulerAnglesHoldsTheWorldOrientationUnderATurningParent) {
    Runtime rt;
    GameObject* parent = GameObject::Create("rig");
    auto* flat = GameObject::Create("water", parent->transform())->AddComponent<ConstantEulerAngles>();
    flat->eulerAngles = Vector3(0, 45, 0);
    rt.Run(1);
    // The parent turns after the child has already been set once, so the next frame has to work
    // out a new local rotation to keep the world one.
    parent->transform()->SetEulerAngles(Vector3(20, 10, 5));
    rt.Run(1);
    ExpectNear(flat->transform()->eulerAngles(), Vector3(0, 45, 0), 1e-3f);
}

TEST(MotionTest, ConstantAccelerationIgnoresMassInWorldAndBodyAxes) {
    Runtime rt;
    Time::SetFixedDeltaTime(0.02f);
    std::vector<Rigidbody*> bodies;
    for (float mass : {1.0f, 10.0f}) {
        GameObject* go = GameObject::Create("body");
        go->transform()->SetPosition(Vector3(0, 0, mass * 10));  // apart, so they never touch
        go->transform()->SetEulerAngles(Vector3(0, 90, 0));      // its forward is world +x
        go->AddComponent<SphereCollider>();
        auto* body = go->AddComponent<Rigidbody>();
        body->SetMass(mass);
        body->SetUseGravity(false);
        auto* a = go->AddComponent<ConstantAcceleration>();
        a->acceleration = Vector3(0, 2, 0);
        // Given in the body's own axes: with forward along world +x, (0, 0, 3) becomes (3, 0, 0).
        // Added to the world part (0, 2, 0), it gives (3, 2, 0) after one second, for both masses.
        a->RelativeAcceleration = Vector3(0, 0, 3);
        bodies.push_back(body);
    }
    rt.Run(60);  // 1 s = 50 steps
    for (Rigidbody* b : bodies) {
        SCOPED_TRACE(b->mass());
        // One physics step adds 3 * 0.02 = 0.06 to x, more than the tolerance, so a missing or
        // extra step would show.
        ExpectNear(b->velocity(), Vector3(3, 2, 0), 0.05f);
    }
}

TEST(MotionTest, MaterialOffsetScrollsInRepeatsPerSecondOfItsTiling) {
    Runtime rt;
    GameObject* go = GameObject::Create("waterfall");
    auto material = Material::Create("Unlit");
    material->SetMainTextureScale(Vector2(2, 1));
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    // The speed counts repeats of the texture, so the offset moves by speed times tiling: 0.5 * 2
    // = 1 on x and -1 * 1 = -1 on y each second.
    go->AddComponent<MaterialOffsetSpeed>()->speed = Vector2(0.5f, -1.0f);
    rt.Run(1);  // the first frame takes the material
    // Read after the first frame, so the difference covers exactly the 60 frames that follow.
    Vector2 start = material->mainTextureOffset();
    rt.Run(60);
    Vector2 moved = material->mainTextureOffset() - start;
    EXPECT_NEAR(moved.x, 1.0f, 1e-3f);
    EXPECT_NEAR(moved.y, -1.0f, 1e-3f);
}

TEST(MotionTest, TransformRandomizerVariesEachActiveChannelOnce) {
    Runtime rt;
    // A fixed seed makes the twenty draws the same on each run.
    Random::InitState(7);
    for (int i = 0; i < 20; ++i) {
        GameObject* go = GameObject::Create("rock");
        go->transform()->SetPosition(Vector3(10, 0, 0));
        go->transform()->SetLocalScale(Vector3(3, 3, 3));
        auto* r = go->AddComponent<TransformRandomizer>();
        r->m_RandomizerPosition = {};
        r->m_RandomizerPosition.m_Active = true;
        // Position draws are offsets from where the object stands: 10 plus -1 to 1 gives the 9 to
        // 11 checked below. Equal bounds, as on y, leave the axis alone.
        r->m_RandomizerPosition.m_Min = Vector3(-1, 0, 0);
        r->m_RandomizerPosition.m_Max = Vector3(1, 0, 2);
        r->m_RandomizerScale.m_Active = true;
        r->m_RandomizerScale.m_ActiveUniformRandom = true;
        // Scale draws replace the old scale: the results must lie between 0.8 and 1.3, whereas
        // multiplying the starting 3 would give at least 2.4.
        r->m_RandomizerScale.m_Min = Vector3(0.8f, 0.8f, 0.8f);
        r->m_RandomizerScale.m_Max = Vector3(1.3f, 1.3f, 1.3f);
        r->m_RandomizerRotation.m_Active = false;
        rt.Run(1);
        Vector3 p = go->transform()->position(), s = go->transform()->localScale();
        EXPECT_GE(p.x, 9.0f);
        EXPECT_LE(p.x, 11.0f);
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_GE(p.z, 0.0f);
        EXPECT_LE(p.z, 2.0f);
        EXPECT_EQ(s.x, s.y);  // one draw for all axes
        EXPECT_EQ(s.y, s.z);
        EXPECT_GE(s.x, 0.8f);
        EXPECT_LE(s.x, 1.3f);
        EXPECT_EQ(go->transform()->rotation(), Quaternion::identity);
        rt.Run(1);
        EXPECT_EQ(go->transform()->localScale(), s);  // once only
    }
    RandomizerQuaternion q;
    q.m_ActiveUniformRandom = true;
    q.m_Min = Vector3(0, 0, 0);
    q.m_Max = Vector3(0, 90, 0);
    for (int i = 0; i < 10; ++i) {
        // The 0.01 of slack allows for rounding on the way from Euler angles to a quaternion and
        // back.
        float yaw = q.GetRandomValue().eulerAngles().y;
        EXPECT_GE(yaw, -0.01f);
        EXPECT_LE(yaw, 90.01f);
    }
}
