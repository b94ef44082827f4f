// 100 dynamic convex bodies falling in a pile through 20 triggers onto a ground box, for 120
// physics steps: through our layer (Runtime + components + contact messages) against the same
// scene written straight on Bullet in the same run (same settings, poses read back and trigger
// overlaps counted from the manifolds every step). Scene building is not timed.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSummary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {
constexpr int kBodies = 100;
constexpr int kTriggers = 20;
constexpr int kSteps = 120;
// Both variants step by this amount, so a run of 120 steps simulates 2.4 s. The angular damping in
// BM_RawBullet is worked out for this value and has to be derived again if it changes.
constexpr float kDt = 0.02f;

// The two loops give four sign pairs and three cyclic placements of each, so 12 corners (0, ±1,
// ±t), scaled by s = 0.4 / 1.902 = 0.2103. Both benchmarks use these same points.
std::vector<Vector3> Pebble() {
    // An icosahedron of radius 0.4.
    const float t = 1.618034f, s = 0.4f / std::sqrt(1 + t * t);
    std::vector<Vector3> v;
    for (float a : {-1.0f, 1.0f})
        for (float b : {-t, t}) {
            v.push_back(Vector3(0, a, b) * s);
            v.push_back(Vector3(a, b, 0) * s);
            v.push_back(Vector3(b, 0, a) * s);
        }
    return v;
}

Vector3 BodyStart(int i) {
    int layer = i / 25, row = (i % 25) / 5, col = i % 5;
    return {col * 0.9f - 1.8f + 0.1f * layer, 1.0f + layer * 0.9f, row * 0.9f - 1.8f};
}

// Four levels of five boxes, at heights 0.8, 1.5, 2.2 and 2.9. The boxes are 1 wide and 1.2 apart,
// which leaves gaps of 0.2 between neighbours.
Vector3 TriggerStart(int i) {
    return {(i % 5) * 1.2f - 2.4f, 0.8f + (i / 5) * 0.7f, 0};
}

// Enter and stay messages add to the same count, so a pebble that lingers in a trigger keeps
// counting. That makes the total comparable with the per-step manifold count in BM_RawBullet.
class TriggerCounter : public ComponentT<TriggerCounter> {
public:
    int overlaps = 0;
    void OnTriggerEnter(Collider*) override { ++overlaps; }
    void OnTriggerStay(Collider*) override { ++overlaps; }
};

void BM_OurLayer(benchmark::State& state) {
    std::vector<Vector3> pebble = Pebble();
    std::vector<int> noTriangles;
    long overlaps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto rt = std::make_unique<Runtime>();
        rt->timeState().fixedDeltaTime = kDt;
        GameObject* ground = GameObject::Create("ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
        std::vector<TriggerCounter*> counters;
        for (int i = 0; i < kTriggers; ++i) {
            GameObject* go = GameObject::Create("trigger");
            go->transform()->SetPosition(TriggerStart(i));
            auto* box = go->AddComponent<BoxCollider>();
            box->SetSize({1, 0.3f, 5});
            box->SetIsTrigger(true);
            counters.push_back(go->AddComponent<TriggerCounter>());
        }
        for (int i = 0; i < kBodies; ++i) {
            GameObject* go = GameObject::Create("pebble");
            go->transform()->SetPosition(BodyStart(i));
            auto* mesh = go->AddComponent<MeshCollider>();
            mesh->SetConvex(true);
            // The hull needs only the points, so the triangle list stays empty.
            mesh->SetMesh(pebble, noTriangles);
            go->AddComponent<Rigidbody>();
        }
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s)
            rt->Step(kDt);
        state.PauseTiming();
        // Read the counters while the runtime is still alive; it is torn down next, before the
        // clock starts again.
        for (auto* c : counters)
            overlaps += c->overlaps;
        rt.reset();
        state.ResumeTiming();
    }
    // Averaged over iterations, this is the overlap count of one 120-step run, so the two
    // benchmarks can be compared even when they ran a different number of iterations. Similar
    // counts suggest that both simulated much the same pile.
    state.counters["overlaps"] =
        benchmark::Counter(static_cast<double>(overlaps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OurLayer)->Unit(benchmark::kMillisecond);

void BM_RawBullet(benchmark::State& state) {
    std::vector<Vector3> pebble = Pebble();
    long overlaps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The world keeps plain pointers to these four objects and does not own them. Declared
        // before it, they are destroyed after it.
        btDefaultCollisionConfiguration config;
        btCollisionDispatcher dispatcher(&config);
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
        world.setGravity(btVector3(0, -9.81f, 0));
        // Bounds are refreshed for active objects only, so static and sleeping ones cost nothing
        // here.
        world.setForceUpdateAllAabbs(false);
        // Sorted pairs and a fixed solver order make runs repeatable.
        world.getDispatchInfo().m_deterministicOverlappingPairs = true;
        world.getSolverInfo().m_solverMode &= ~SOLVER_RANDMIZE_ORDER;

        // Bullet takes half extents: this is the 20 x 1 x 20 ground of the other scene, and the
        // trigger shape below is its 1 x 0.3 x 5 box.
        btBoxShape groundShape(btVector3(10, 0.5f, 10));
        // Bullet multiplies frictions; sqrt(0.6) on both sides gives our default wood-on-wood 0.6.
        const float friction = std::sqrt(0.6f);
        btRigidBody ground(0, nullptr, &groundShape);
        ground.setFriction(friction);
        ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        world.addRigidBody(&ground);

        btBoxShape triggerShape(btVector3(0.5f, 0.15f, 2.5f));
        std::vector<std::unique_ptr<btCollisionObject>> triggers;
        for (int i = 0; i < kTriggers; ++i) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(&triggerShape);
            Vector3 p = TriggerStart(i);
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                 btCollisionObject::CF_NO_CONTACT_RESPONSE);
            // The mask leaves out the static group, so triggers pair with the pebbles but not with
            // the ground or each other.
            world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            triggers.push_back(std::move(o));
        }

        // The constructor steps through the array by sizeof(Vector3) and reads three floats at
        // each stop, so x, y and z must lie together in that order.
        btConvexHullShape hull(&pebble[0].x, static_cast<int>(pebble.size()), sizeof(Vector3));
        hull.setMargin(0.01f);
        // Our layer's inertia model (the hull's box, no margin) and drag (w /= 1 + 0.05 dt per
        // step, which Bullet's damping matches at 0.04875 for this step), so both run the same
        // simulation.
        btVector3 lo(1e9f, 1e9f, 1e9f), hi(-1e9f, -1e9f, -1e9f);
        for (const Vector3& p : pebble) {
            lo.setMin(btVector3(p.x, p.y, p.z));
            hi.setMax(btVector3(p.x, p.y, p.z));
        }
        btVector3 l = hi - lo;
        // Inertia of a solid box of mass 1. Each side is 2 x 0.3403 = 0.6805, which gives (0.4631
        // + 0.4631) / 12 = 0.0772 on every axis.
        btVector3 inertia = btVector3(l.y() * l.y() + l.z() * l.z(), l.x() * l.x() + l.z() * l.z(),
                                      l.x() * l.x() + l.y() * l.y()) /
                            12.0f;
        std::vector<std::unique_ptr<btRigidBody>> bodies;
        for (int i = 0; i < kBodies; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &hull, inertia);
            // Bullet scales the spin by (1 - damping)^dt: 0.95125^0.02 = 0.9990, the same as 1 /
            // (1 + 0.05 * 0.02).
            info.m_angularDamping = 0.04875f;
            info.m_linearSleepingThreshold = 0.1f;
            info.m_angularSleepingThreshold = 0.1f;
            info.m_friction = friction;
            auto b = std::make_unique<btRigidBody>(info);
            Vector3 p = BodyStart(i);
            b->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            world.addRigidBody(b.get());
            bodies.push_back(std::move(b));
        }
        std::vector<btTransform> poses(kBodies);
        state.ResumeTiming();

        for (int s = 0; s < kSteps; ++s) {
            // With zero substeps allowed, Bullet advances once by exactly the time given, without
            // accumulating or interpolating, so each call is one physics step.
            world.stepSimulation(kDt, 0, kDt);
            for (int i = 0; i < kBodies; ++i)
                poses[static_cast<size_t>(i)] = bodies[static_cast<size_t>(i)]->getWorldTransform();
            for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
                btPersistentManifold* man = dispatcher.getManifoldByIndexInternal(m);
                // Either side of the pair may be the trigger, so the flags of both are combined
                // before the test.
                bool sensor = (man->getBody0()->getCollisionFlags() | man->getBody1()->getCollisionFlags()) &
                              btCollisionObject::CF_NO_CONTACT_RESPONSE;
                if (!sensor) continue;
                // A manifold can hold several points, some still slightly apart (positive
                // distance). One touching point is enough, and the break keeps a pair at one count
                // per step.
                for (int k = 0; k < man->getNumContacts(); ++k)
                    if (man->getContactPoint(k).getDistance() <= 0) {
                        ++overlaps;
                        break;
                    }
            }
        }
        benchmark::DoNotOptimize(poses.data());

        state.PauseTiming();
        // The bodies, triggers and ground were declared after the world and are destroyed before
        // it, so they must leave it first or its destructor would follow dangling pointers.
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
        for (auto& o : triggers)
            world.removeCollisionObject(o.get());
        world.removeRigidBody(&ground);
        state.ResumeTiming();
    }
    state.counters["overlaps"] =
        benchmark::Counter(static_cast<double>(overlaps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RawBullet)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    bench::Summary s(argc, argv);
    s.Ratio("our layer / raw Bullet, 100 bodies through 20 triggers, 120 steps", "BM_OurLayer",
            "BM_RawBullet", false, 1.2);
    // One iteration covers all 120 steps, so seconds are scaled by 1e6 / 120: a run of 6 ms reads
    // as 50 us per step.
    s.Figure("our layer, per step", "BM_OurLayer", 1e6 / kSteps, "us");
    s.Figure("raw Bullet, per step", "BM_RawBullet", 1e6 / kSteps, "us");
    return 0;
}
