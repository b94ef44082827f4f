// Line mesh costs on tubes with a 24-point round cross-section (a long trunk or spiral) of 100,
// 400 and 1600 points, in one run:
//   - geometry only (no mesh filter: the line's own lists): one moved end point or middle point
//     per frame through the incremental update, against a full Refresh() of the same line;
//   - loaded as the game loads its lines (mesh filter and mesh renderer on the object, optionally
//     a mesh collider): the same edits with the mesh they feed, which is what a frame pays;
//   - growth to 400 points, one point a frame, both ways.
// Everything is CPU work: the GPU upload is render_dynamic_mesh's subject (headless, the null
// backend sends nothing).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "BenchSummary.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/lines/LineMeshRenderer.h"
#include "game/lines/ShapeGenerator.h"

using namespace game;

// Every heap allocation of the process is counted, so the edit path can show it allocates nothing.
// (GCC cannot see that the replaced new and delete below pair up once they are inlined.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static std::atomic<long> gAllocations{0};
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr int kSection = 24;
constexpr int kGrowPoints = 400;

// A gentle S-curve, so that every frame has a real bend and mitre.
Vector3 PathPoint(int i) {
    float t = i * 0.25f;
    return {std::sin(t * 0.3f) * 2.0f, std::cos(t * 0.2f), t};
}

enum class Load { None, Game, GameAndCollider };

LineMeshRenderer* MakeLine(int points, Load load = Load::None) {
    GameObject* go = GameObject::Create("BenchLine");
    if (load != Load::None) {
        go->AddComponent<MeshFilter>();
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Lit"));
    }
    if (load == Load::GameAndCollider) go->AddComponent<MeshCollider>();
    auto* line = go->AddComponent<LineMeshRenderer>();
    line->shape = ShapeGenerator::GetCircle(0.5f, kSection);
    line->smoothGroup.assign(kSection, 1);
    line->materialIDs.assign(kSection, 0);
    line->loopSmoothing = true;
    line->breakAll = false;
    for (int i = 0; i < points; ++i) {
        LineMeshPosition p;
        p.position = PathPoint(i);
        line->positions.push_back(p);
    }
    if (points > 0) line->Refresh();
    return line;
}

Load LoadOf(int64_t arg) {
    return static_cast<Load>(arg);
}

// Args: points, load.
void BM_FullRefresh(benchmark::State& state) {
    Runtime rt;
    LineMeshRenderer* line = MakeLine(static_cast<int>(state.range(0)), LoadOf(state.range(1)));
    for (auto _ : state) {
        line->Refresh();
        benchmark::DoNotOptimize(line->verticesMain().data());
    }
    state.counters["vertices"] = static_cast<double>(line->verticesMain().size());
}

// One frame: a point moved, then the after-updates rebuild. Args: points, load, which point
// (0: the end point, 1: the middle one).
void BM_MovePoint(benchmark::State& state) {
    Runtime rt;
    const int points = static_cast<int>(state.range(0));
    LineMeshRenderer* line = MakeLine(points, LoadOf(state.range(1)));
    const int index = state.range(2) == 0 ? points - 1 : points / 2;
    const Vector3 base = line->positions[index].position;
    int frame = 0;
    line->SetPosition(index, base);
    line->LateUpdate();  // the first edit after a full load sets up the partial bookkeeping
    const long before = gAllocations.load();
    for (auto _ : state) {
        float wiggle = (frame++ & 1) ? 0.05f : -0.05f;
        line->SetPosition(index, base + Vector3(wiggle, 0, 0));
        line->LateUpdate();
        benchmark::DoNotOptimize(line->verticesMain().data());
    }
    state.counters["allocs/frame"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
}

void Sizes(benchmark::internal::Benchmark* b, bool moves) {
    for (int points : {100, 400, 1600})
        for (int load : {0, 1})
            if (moves)
                b->Args({points, load, 0});
            else
                b->Args({points, load});
}
BENCHMARK(BM_FullRefresh)->Apply([](auto* b) { Sizes(b, false); }) -> Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MovePoint)->Apply([](auto* b) { Sizes(b, true); }) -> Unit(benchmark::kMicrosecond);
// A middle point refreshes every point after it (distances along the line accumulate); and the
// end point with a mesh collider fed as well.
BENCHMARK(BM_MovePoint)->Args({400, 0, 1})->Args({400, 1, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRefresh)->Args({400, 2})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MovePoint)->Args({400, 2, 0})->Unit(benchmark::kMicrosecond);

// Growing to 400 points, one point per frame, loaded as the game loads lines; the time reported
// is for the whole growth.
void Grow(benchmark::State& state, bool full) {
    Runtime rt;
    LineMeshRenderer* line = MakeLine(0, Load::Game);
    for (auto _ : state) {
        line->ClearLine();
        for (int i = 0; i < kGrowPoints; ++i) {
            line->Add();
            line->SetPosition(i, PathPoint(i));
            if (full)
                line->Refresh();
            else
                line->LateUpdate();
        }
        benchmark::DoNotOptimize(line->verticesMain().data());
    }
    state.SetItemsProcessed(state.iterations() * kGrowPoints);
}
void BM_GrowIncremental(benchmark::State& state) {
    Grow(state, false);
}
BENCHMARK(BM_GrowIncremental)->Unit(benchmark::kMillisecond);
void BM_GrowFullRefresh(benchmark::State& state) {
    Grow(state, true);
}
BENCHMARK(BM_GrowFullRefresh)->Unit(benchmark::kMillisecond);

std::string Name(const char* base, int points, int load, int which = -1) {
    std::string n = std::string(base) + "/" + std::to_string(points) + "/" + std::to_string(load);
    return which < 0 ? n : n + "/" + std::to_string(which);
}

}  // namespace

int main(int argc, char** argv) {
    bench::Summary s(argc, argv);
    // The goals: loaded as the game loads it, an end-point edit is at least 10 times cheaper than
    // a full rebuild, and costs the same whatever the length of the line.
    s.Ratio("loaded: full rebuild / end-point edit, 400 points", Name("BM_FullRefresh", 400, 1),
            Name("BM_MovePoint", 400, 1, 0), true, 10);
    s.Ratio("loaded: end-point edit, 1600 points / 100 points", Name("BM_MovePoint", 1600, 1, 0),
            Name("BM_MovePoint", 100, 1, 0), false, 1.5);
    s.Ratio("loaded: end-point edit, 400 points / 100 points", Name("BM_MovePoint", 400, 1, 0),
            Name("BM_MovePoint", 100, 1, 0), false, 1.5);
    s.Ratio("geometry: full rebuild / end-point edit, 400 points", Name("BM_FullRefresh", 400, 0),
            Name("BM_MovePoint", 400, 0, 0), true, 10);
    s.Ratio("growth to 400 points: full rebuilds / incremental", "BM_GrowFullRefresh", "BM_GrowIncremental",
            true, 10);
    for (int points : {100, 400, 1600})
        s.Figure("loaded: end-point edit, " + std::to_string(points) + " points, per frame",
                 Name("BM_MovePoint", points, 1, 0), 1e6, "us");
    // What loading the edit into the mesh adds to the geometry (CPU: copies of what changed,
    // normals around it, bounds), and with a mesh collider fed too.
    if (s.Has(Name("BM_MovePoint", 400, 1, 0)) && s.Has(Name("BM_MovePoint", 400, 0, 0)))
        bench::Summary::PrintFigure(
            "loading the mesh (CPU), per end-point edit at 400 points",
            (s.Seconds(Name("BM_MovePoint", 400, 1, 0)) - s.Seconds(Name("BM_MovePoint", 400, 0, 0))) * 1e6,
            "us");
    s.Figure("loaded with a mesh collider: end-point edit, 400 points", Name("BM_MovePoint", 400, 2, 0), 1e6,
             "us");
    s.Figure("loaded: middle-point edit (refreshes half the line), 400 points",
             Name("BM_MovePoint", 400, 1, 1), 1e6, "us");
    if (s.Has("BM_GrowIncremental"))
        bench::Summary::PrintFigure("incremental growth, per frame",
                                    s.Seconds("BM_GrowIncremental") / kGrowPoints * 1e6, "us");
    return 0;
}
