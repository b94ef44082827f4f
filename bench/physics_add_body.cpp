// What adding bodies during play costs (broken spirals, bricks and coins), with 25, 100 and 400
// bodies already resting in the world, in one run: one frame in which 32 new bodies (a sphere
// collider and a rigid body each, on new objects) are created and go through their first
// physics step, against the same frame with nothing added. The new bodies appear in the air,
// apart from the others, so the difference is their own creation and first build; the goal is
// that it does not grow with the bodies present.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchSummary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {
constexpr int kAdded = 32;
constexpr double kStep = 0.02;

// A ground, a wall of static boxes beside it and `bodies` balls resting on the ground (asleep).
std::unique_ptr<Runtime> RestingWorld(int bodies) {
    auto rt = std::make_unique<Runtime>();
    rt->timeState().fixedDeltaTime = kStep;
    GameObject* ground = GameObject::Create("ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({80, 1, 80});
    for (int i = 0; i < bodies / 4; ++i) {
        GameObject* post = GameObject::Create("post");
        post->transform()->SetPosition({-30.0f, 0.5f, i * 1.2f - 30.0f});
        post->AddComponent<BoxCollider>();
    }
    for (int i = 0; i < bodies; ++i) {
        GameObject* ball = GameObject::Create("ball");
        ball->transform()->SetPosition({(i % 20) * 1.5f - 15.0f, 0.5f, (i / 20) * 1.5f - 15.0f});
        ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
        ball->AddComponent<Rigidbody>();
    }
    rt->Run(150, kStep);  // settled and asleep
    return rt;
}

std::vector<GameObject*> AddBodies() {
    std::vector<GameObject*> added;
    for (int k = 0; k < kAdded; ++k) {
        GameObject* piece = GameObject::Create("piece");
        piece->transform()->SetPosition({(k % 8) * 2.0f, 30.0f, (k / 8) * 2.0f});
        piece->AddComponent<SphereCollider>()->SetRadius(0.3f);
        piece->AddComponent<Rigidbody>();
        added.push_back(piece);
    }
    return added;
}

// Arg: bodies present. Arg 1: 1 adds the new bodies in the measured frame, 0 does not.
void BM_FrameAddingBodies(benchmark::State& state) {
    auto rt = RestingWorld(static_cast<int>(state.range(0)));
    const bool add = state.range(1) != 0;
    for (auto _ : state) {
        std::vector<GameObject*> added;
        if (add) added = AddBodies();
        rt->Step(kStep);
        state.PauseTiming();
        for (GameObject* go : added)
            Destroy(go);
        rt->Step(kStep);  // gone at the end of this frame; the world is as before
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FrameAddingBodies)->ArgsProduct({{25, 100, 400}, {0, 1}})->Unit(benchmark::kMicrosecond);

double PerBody(const bench::Summary& s, int present) {
    const std::string base = "BM_FrameAddingBodies/" + std::to_string(present);
    return (s.Seconds(base + "/1") - s.Seconds(base + "/0")) / kAdded;
}
}  // namespace

int main(int argc, char** argv) {
    bench::Summary s(argc, argv);
    if (!s.Has("BM_FrameAddingBodies/25/1") || !s.Has("BM_FrameAddingBodies/400/1")) return 0;
    for (int present : {25, 100, 400})
        bench::Summary::PrintFigure("adding a body with " + std::to_string(present) + " bodies present",
                                    PerBody(s, present) * 1e6, "us");
    bench::Summary::PrintRatio("adding a body: 400 bodies present / 25 present",
                               PerBody(s, 400) / PerBody(s, 25), false, 1.5);
    bench::Summary::PrintRatio("adding a body: 100 bodies present / 25 present",
                               PerBody(s, 100) / PerBody(s, 25), false, 1.5);
    return 0;
}
