// Particle emission counts frame by frame (rates, bursts, delays, limits, lifetimes, distance),
// the play/stop/clear state machine with child systems, and the simulation's motion.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

// Checks particle systems by stepping a runtime a known number of 1/60 s frames and comparing
// counts, positions and velocities with values worked out by hand. MakeSystem gives a quiet start:
// no emission over time, no speed, and a 10 s lifetime that outlasts the runs here, so what a test
// sees comes from the settings it adds. The tests create the Runtime before the system and write
// the settings before the first step. A rate of 60 per second then means one particle per frame.
ParticleSystem* MakeSystem(const char* name = "fx", Transform* parent = nullptr) {
    auto* ps = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
    ps->main.startLifetime = 10.0f;
    ps->main.startSpeed = 0.0f;
    ps->emission.rateOverTime = 0.0f;
    return ps;
}

TEST(ParticleEmission, CountAfterFrames) {
    struct Case {
        const char* name;
        float rate;
        std::vector<ParticleBurst> bursts;
        float delay;
        int maxParticles;
        float lifetime;
        int frames;
        int expected;
    };
    // Sixty frames are one second. The dying case keeps 5: at 2 s the particles born at 1.6, 1.7,
    // 1.8, 1.9 and 2.0 s are younger than 0.45 s. The cycled burst fires at 0.1, 0.35 and 0.6 s, 3
    // x 4 = 12, and the last burst has probability 0.
    const Case cases[] = {
        {"rate 10/s for 1 s", 10, {}, 0, 1000, 10, 60, 10},
        {"rate plus a burst at 0", 10, {{0, 5.0f, 1, 0.01f, 1}}, 0, 1000, 10, 60, 15},
        {"start delay", 10, {}, 0.5f, 1000, 10, 60, 5},
        {"max particles", 0, {{0, 50.0f, 1, 0.01f, 1}}, 0, 20, 10, 10, 20},
        {"old ones die", 10, {}, 0, 1000, 0.45f, 120, 5},
        {"burst cycles", 0, {{0.1f, 4.0f, 3, 0.25f, 1}}, 0, 1000, 10, 60, 12},
        {"burst never fires", 0, {{0, 7.0f, 1, 0.01f, 0}}, 0, 1000, 10, 60, 0},
    };
    for (const Case& c : cases) {
        Runtime rt;
        ParticleSystem* ps = MakeSystem();
        ps->emission.rateOverTime = c.rate;
        ps->emission.bursts = c.bursts;
        ps->main.startDelay = c.delay;
        ps->main.maxParticles = c.maxParticles;
        ps->main.startLifetime = c.lifetime;
        rt.Run(c.frames);
        EXPECT_EQ(ps->particleCount(), c.expected) << c.name;
    }
}

TEST(ParticleEmission, RateOverDistanceFollowsTheEmitterInWorldSpace) {
    Runtime rt;
    ParticleSystem* ps = MakeSystem();
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps->emission.rateOverDistance = 2.0f;
    // With the shape off, particles are born at the emitter itself, so their x shows where it was.
    ps->shape.enabled = false;
    rt.Step(1.0 / 60);
    for (int i = 0; i < 60; ++i) {
        ps->transform()->Translate({0.1f, 0, 0});
        rt.Step(1.0 / 60);
    }
    EXPECT_EQ(ps->particleCount(), 12);  // 6 units x 2 per unit
    // Spread along the path, left behind where they were emitted.
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& p : ps->particles()) {
        minX = std::min(minX, p.position.x);
        maxX = std::max(maxX, p.position.x);
    }
    // Two per unit means one every 0.5 units: the first at 0.5, the twelfth at 6.0.
    EXPECT_NEAR(minX, 0.5f, 1e-3f);
    EXPECT_NEAR(maxX, 6.0f, 1e-3f);
}

TEST(ParticleEmission, NonLoopingSystemEndsWhenItsParticlesDie) {
    Runtime rt;
    ParticleSystem* ps = MakeSystem();
    ps->main.loop = false;
    ps->main.duration = 0.5f;
    ps->main.startLifetime = 0.25f;
    ps->emission.rateOverTime = 10.0f;
    // Thirty frames use up the 0.5 s duration: emission is over, but the system counts as playing
    // while particles live.
    rt.Run(30);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
    // A particle born at the end of emission dies by 0.75 s, and 50 frames reach 0.83 s.
    rt.Run(20);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_TRUE(ps->isStopped());
}

TEST(ParticleControl, StopClearAndChildren) {
    Runtime rt;
    ParticleSystem* parent = MakeSystem("parent");
    ParticleSystem* child = MakeSystem("child", parent->transform());
    for (ParticleSystem* ps : {parent, child})
        ps->emission.rateOverTime = 60.0f;
    rt.Run(10);
    EXPECT_EQ(child->particleCount(), 10);

    parent->Stop();  // with children, keeping what is out
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    rt.Run(10);
    EXPECT_EQ(child->particleCount(), 10);
    EXPECT_TRUE(parent->IsAlive());

    parent->Clear(false);
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive()) << "the child still has particles";

    // Play restarts the child too. The parent was cleared and counts from 0 to 10; the child kept
    // its 10 and reaches 20.
    parent->Play();
    rt.Run(10);
    EXPECT_EQ(parent->particleCount(), 10);
    EXPECT_EQ(child->particleCount(), 20);
    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(parent->IsAlive());
}

TEST(ParticleControl, StopBeforeTheFirstFrameOverridesPlayOnAwake) {
    Runtime rt;
    GameObject* go = GameObject::Create("chips");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->emission.rateOverTime = 60.0f;
    // Comes before the first step and has to cancel the automatic start; otherwise ten frames
    // would leave 10 particles.
    ps->Stop();
    rt.Run(10);
    EXPECT_EQ(ps->particleCount(), 0);
    // Re-activation plays it again, as play-on-awake systems do.
    go->SetActive(false);
    go->SetActive(true);
    rt.Run(10);
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST(ParticleMotion, SpeedGravityAndVelocityOverLifetime) {
    Runtime rt;
    ParticleSystem* ps = MakeSystem();
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps->main.startSpeed = 2.0f;
    ps->main.gravityModifier = 1.0f;
    ps->shape.shapeType = ParticleSystemShapeType::Cone;
    // A zero angle and radius give one birth point and one direction, so the shape's randomness
    // cannot blur the position.
    ps->shape.angle = 0.0f;
    ps->shape.radius = 0.0f;
    ps->velocityOverLifetime.enabled = true;
    ps->velocityOverLifetime.x = 3.0f;
    ps->velocityOverLifetime.space = ParticleSystemSimulationSpace::World;
    // The multiplier reads back the 3 set above, so halving it leaves 1.5 units per second.
    ps->velocityOverLifetime.SetXMultiplier(ps->velocityOverLifetime.xMultiplier() * 0.5f);
    ps->emission.bursts = {{0, 1.0f, 1, 0.01f, 1}};
    ps->transform()->SetPosition({0, 10, 0});
    rt.Run(61);  // born in frame 1, then 60 steps of 1/60 s
    ASSERT_EQ(ps->particleCount(), 1);
    const auto& p = ps->particles()[0];
    // z: start speed along the cone's axis; x: 1.5 units/s added; y: gravity, integrated per step.
    EXPECT_NEAR(p.position.z, 2.0f, 1e-3f);
    EXPECT_NEAR(p.position.x, 1.5f, 1e-3f);
    // Velocity is updated before position, so step k falls k * g * dt * dt, and 60 steps add up to
    // 60 * 61 / 2 = 1830 of those, about 4.987 units. The closed form g / 2 gives 4.905, which the
    // 0.01 tolerance would reject.
    const float fallen = 9.81f * (1.0f / 60) * (1.0f / 60) * (60 * 61 / 2.0f);
    EXPECT_NEAR(p.position.y, 10.0f - fallen, 1e-2f);
}

TEST(ParticleMotion, GravityIsThePhysicsWorldsWhenThereIsOne) {
    Runtime rt;
    // Along z only, so a fall along y from a fixed default would show in the last check.
    Physics::SetGravity({0, 0, 6});
    ParticleSystem* ps = MakeSystem();
    ps->main.startSpeed = 0.0f;
    ps->main.gravityModifier = 0.5f;
    ps->emission.bursts = {{0, 1.0f, 1, 0.01f, 1}};
    rt.Run(31);  // born in frame 1, then half a second
    ASSERT_EQ(ps->particleCount(), 1);
    EXPECT_NEAR(ps->particles()[0].velocity.z, 1.5f, 1e-4f);
    EXPECT_NEAR(ps->particles()[0].velocity.y, 0.0f, 1e-6f);
}

TEST(ParticleShapes, PointsStayInsideTheirShape) {
    struct Case {
        ParticleSystemShapeType type;
        const char* name;
    } const cases[] = {
        {ParticleSystemShapeType::Cone, "cone"},       {ParticleSystemShapeType::Sphere, "sphere"},
        {ParticleSystemShapeType::Circle, "circle"},   {ParticleSystemShapeType::Box, "box"},
        {ParticleSystemShapeType::Mesh, "mesh edges"},
    };
    for (const Case& c : cases) {
        Runtime rt;
        // A fixed seed makes the 200 random points repeat from run to run.
        Random::InitState(3);
        ParticleSystem* ps = MakeSystem();
        ps->shape.shapeType = c.type;
        ps->shape.radius = 2.0f;
        ps->shape.scale = {2, 2, 2};
        if (c.type == ParticleSystemShapeType::Mesh) {
            auto square = Mesh::Create("square");
            square->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
            square->SetTriangles({0, 1, 2, 0, 2, 3});
            ps->shape.mesh = square;
            ps->shape.meshShapeType = ParticleSystemMeshShapeType::Edge;
            // The square's corners already sit at 1 and -1, so the scale of 2 set above is undone
            // to keep the edge checks simple.
            ps->shape.scale = Vector3::one;
        }
        ps->emission.bursts = {{0, 200.0f, 1, 0.01f, 1}};
        rt.Step(1.0 / 60);
        // Speed is 0 and one step has run, so the positions are still the birth points.
        ASSERT_EQ(ps->particleCount(), 200) << c.name;
        for (const auto& p : ps->particles()) {
            const Vector3 q = p.position;
            switch (c.type) {
                case ParticleSystemShapeType::Cone:
                case ParticleSystemShapeType::Circle:
                    // Radius 2 scaled by 2, in the XY plane.
                    ASSERT_LE(Vector2(q.x, q.y).magnitude(), 4.0f + 1e-4f) << c.name;
                    ASSERT_NEAR(q.z, 0.0f, 1e-5f) << c.name;
                    break;
                case ParticleSystemShapeType::Sphere:
                    ASSERT_LE(q.magnitude(), 4.0f + 1e-4f) << c.name;
                    break;
                case ParticleSystemShapeType::Box:
                    // A box takes the scale as its full size: 2 wide is 1 to either side, and the
                    // radius plays no part.
                    ASSERT_LE(std::max({std::fabs(q.x), std::fabs(q.y), std::fabs(q.z)}), 1.0f + 1e-5f)
                        << c.name;
                    break;
                default:
                    // On an edge of the square (the diagonal is an edge of its triangles too).
                    const bool onSide =
                        std::fabs(std::fabs(q.x) - 1) < 1e-4f || std::fabs(std::fabs(q.y) - 1) < 1e-4f;
                    // Both triangles share the edge from corner 0 at (-1, -1) to corner 2 at (1,
                    // 1), where x equals y.
                    const bool onDiagonal = std::fabs(q.x - q.y) < 1e-4f;
                    ASSERT_TRUE(onSide || onDiagonal) << c.name << " " << q.x << "," << q.y;
                    break;
            }
        }
    }
}

}  // namespace
