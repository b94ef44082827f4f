// The carving frame: a knife closed to 0.5 cuts a 20-unit trunk of diameter 1.5 (a 12-point round
// cross-section, the game's trunk) at 12 units per second, 60 frames a second, with three spiral
// ranges growing. One frame is the trunk's dig (ring edits and the growth of the three shavings)
// plus the frame step that rebuilds the edited lines (trunk and spirals) and loads their meshes.
//
//   BM_CarvingFrame          dig, spiral growth, line rebuilds and mesh loads
//   BM_CarvingRebuildsOnly   the same frames, timing only the step that rebuilds and loads
//
// Both run the same cut with the same frames, so their ratio is what digging and growth add to
// the rebuilds. A cut restarts on a fresh trunk once the knife is past the end (outside timing).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "BenchSummary.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/carving/SpiralsHolder.h"
#include "game/carving/Trunk.h"
#include "game/lines/ShapeGenerator.h"

using namespace game;

namespace {

constexpr float kLength = 20.0f;
constexpr float kSpeed = 12.0f;
constexpr double kFrame = 1.0 / 60.0;

struct Cut {
    Runtime rt;
    std::shared_ptr<Material> bark = Material::Create("Lit", "bark");
    std::shared_ptr<Material> wood = Material::Create("Lit", "wood");
    std::shared_ptr<Material> face = Material::Create("Lit", "cut");
    std::shared_ptr<Template> holder = Assets::Load<Template>("carving/tpl_spiral_holder");
    Trunk* trunk = nullptr;
    float x = 0.0f;

    void Start() {
        if (trunk) Destroy(trunk->gameObject());
        GameObject* go = GameObject::Create("Trunk");
        go->AddComponent<MeshFilter>();
        go->AddComponent<MeshRenderer>()->SetSharedMaterials({bark, wood, face});
        auto* line = go->AddComponent<LineMeshRenderer>();
        line->shape = ShapeGenerator::GetCircle(0.5f, 12);
        line->scale = 1.5f;
        line->breakAll = false;
        line->smoothGroup.assign(12, 1);
        line->materialIDs.assign(12, 0);
        line->startExtremityID = line->endExtremityID = 2;
        for (float z : {0.0f, kLength}) {
            LineMeshPosition ring;
            ring.position = Vector3(0, 0, z);
            line->positions.push_back(ring);
        }
        trunk = go->AddComponent<Trunk>();
        trunk->lineMeshRenderer = line;
        trunk->spiralHolderRef = holder;
        trunk->spiralsIndexs = {{1, 2}, {4, 7}, {9, 10}};
        trunk->resolution = 0.5f;
        trunk->SideMaterialId = 1;
        trunk->SpiralsMaterialsIds.assign(12, 1);
        trunk->TrunkMaterialsIds.assign(12, 1);
        x = 0.0f;
        rt.Step(kFrame);  // first frame: the tube is built and its rings frozen
    }
    // The knife's next position; a new trunk once past the end.
    void Advance(benchmark::State& state) {
        x += kSpeed * static_cast<float>(kFrame);
        if (x > kLength) {
            state.PauseTiming();
            Start();
            x = kSpeed * static_cast<float>(kFrame);
            state.ResumeTiming();
        }
    }
};

using Clock = std::chrono::steady_clock;

void BM_CarvingFrame(benchmark::State& state) {
    Cut cut;
    cut.Start();
    double worst = 0.0;
    for (auto _ : state) {
        cut.Advance(state);
        const auto begin = Clock::now();
        benchmark::DoNotOptimize(cut.trunk->Dig(Vector2(cut.x, 0.5f)));
        cut.rt.Step(kFrame);
        const double frame = std::chrono::duration<double>(Clock::now() - begin).count();
        state.SetIterationTime(frame);
        worst = std::max(worst, frame);
    }
    state.counters["spirals"] = static_cast<double>(cut.trunk->spiralsHolder->spiralGroups.size());
    // The slowest frame (the first of a cut makes the holder and its spirals).
    state.counters["worst_ms"] = worst * 1e3;
}
BENCHMARK(BM_CarvingFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_CarvingRebuildsOnly(benchmark::State& state) {
    Cut cut;
    cut.Start();
    for (auto _ : state) {
        cut.Advance(state);
        benchmark::DoNotOptimize(cut.trunk->Dig(Vector2(cut.x, 0.5f)));
        const auto begin = Clock::now();
        cut.rt.Step(kFrame);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
    }
}
BENCHMARK(BM_CarvingRebuildsOnly)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    bench::Summary s(argc, argv);
    s.Figure("carving frame: dig, spiral growth, line rebuilds, mesh loads", "BM_CarvingFrame/manual_time",
             1e6, "us");
    s.Figure("the rebuilds and mesh loads alone", "BM_CarvingRebuildsOnly/manual_time", 1e6, "us");
    s.RatioFigure("carving frame / its rebuilds and loads", "BM_CarvingFrame/manual_time",
                  "BM_CarvingRebuildsOnly/manual_time");
    return 0;
}
