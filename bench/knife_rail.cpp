// One knife (the shipped template) riding a 400-point winding rail with its trigger collider, one
// physics step per frame: the frame with the rail driving the knife against the same scene's bare
// frame (the knife parked in the rail's trigger, not riding), and the rail's own work per step (integration,
// placing the knife, the frame interpolation) called directly. Scene building is not timed; the
// knife is put back at the rail's start when it nears the end (untimed).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchSummary.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Runtime.h"
#include "engine/physics/MeshCollider.h"
#include "game/knife/DrawKnifeWhorlix.h"
#include "game/lines/LineMeshRenderer.h"
#include "game/lines/RidableLine.h"

using namespace game;

namespace {
constexpr int kPoints = 400;
constexpr float kDt = 1.0f / 60.0f;

struct Scene {
    std::unique_ptr<Runtime> rt = std::make_unique<Runtime>();
    RidableLine* rail = nullptr;
    DrawKnifeWhorlix* knife = nullptr;

    explicit Scene(bool riding) {
        rt->timeState().fixedDeltaTime = kDt;
        {
            ConstructionScope scope;
            GameObject* go = GameObject::Create("Rail");
            scope.SetRoot(go);
            auto* line = go->AddComponent<LineMeshRenderer>();
            line->scale = 0.35f;
            line->breakAll = false;
            for (int i = 0; i < kPoints; ++i) {
                LineMeshPosition p;
                p.position = Vector3(2.0f * std::sin(i * 0.1f), std::cos(i * 0.05f), static_cast<float>(i));
                line->positions.push_back(p);
            }
            go->AddComponent<MeshCollider>()->SetIsTrigger(true);
            rail = go->AddComponent<RidableLine>();
            line->Refresh();
        }
        knife = Instantiate(Assets::Load<Template>("knife/tpl_knife"))->GetComponent<DrawKnifeWhorlix>();
        knife->transform()->SetPosition(Vector3(0, 1, 1));
        rt->Step(kDt);
        knife->SetReadyToJump(true);
        knife->myGravity->gravity = Vector3::zero;
        knife->Jump(Vector3(0, 0, 12), Vector3::zero);  // frees the body and its colliders
        rt->Step(kDt);
        if (riding) {
            Restart();
        } else {
            // Parked in the rail's trigger, offered to it every step and refused at once.
            rail->isPlaying = false;
            knife->StopPhysic();
            knife->transform()->SetPosition(Vector3(0, 1, 1));
        }
        for (int i = 0; i < 10; ++i)
            rt->Step(kDt);
    }
    void Restart() {
        rail->drawKnifeFixed = nullptr;
        rail->allowedToEnterTime = -1;
        knife->currentRidableLine = nullptr;
        knife->rb->SetVelocity(Vector3(0, 0, 12));
        rail->Enter(knife);
        rail->x_Fixed = 1;
        rail->v_Fixed = 12;
    }
    void KeepOnTheRail(benchmark::State& state) {
        if (rail->x_Fixed < rail->lenght() - 20) return;
        state.PauseTiming();
        Restart();
        state.ResumeTiming();
    }
};

void BM_BareFrame(benchmark::State& state) {
    Scene scene(false);
    for (auto _ : state)
        scene.rt->Step(kDt);
}
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMicrosecond);

void BM_RidingFrame(benchmark::State& state) {
    Scene scene(true);
    for (auto _ : state) {
        scene.rt->Step(kDt);
        scene.KeepOnTheRail(state);
    }
    if (!scene.rail->drawKnifeFixed) state.SkipWithError("the knife left the rail");
}
BENCHMARK(BM_RidingFrame)->Unit(benchmark::kMicrosecond);

void BM_RailWorkPerStep(benchmark::State& state) {
    Scene scene(true);
    for (auto _ : state) {
        scene.rail->FixedUpdate();
        scene.rail->Update();
        scene.KeepOnTheRail(state);
    }
}
BENCHMARK(BM_RailWorkPerStep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    bench::Summary s(argc, argv);
    s.RatioFigure("riding frame / bare frame of the same scene", "BM_RidingFrame", "BM_BareFrame");
    if (s.Has("BM_RailWorkPerStep") && s.Has("BM_BareFrame"))
        bench::Summary::PrintFigure("rail integration per physics step, % of the bare frame",
                                    100.0 * s.Seconds("BM_RailWorkPerStep") / s.Seconds("BM_BareFrame"), "%");
    s.Figure("rail integration, per physics step", "BM_RailWorkPerStep", 1e6, "us");
    return 0;
}
