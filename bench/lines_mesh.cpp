// Line mesh rebuild costs on a 400-point tube with a 24-point round cross-section (a long trunk or
// spiral): one moved point per frame through the incremental update against a full Refresh() of
// the same line, and a line grown by one point per frame both ways. The mesh upload is measured on
// its own, so the geometry figures leave it out (the measured lines have no mesh filter).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>

#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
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

constexpr int kPoints = 400;
constexpr int kSection = 24;

// A gentle S-curve, so that every frame has a real bend and mitre.
Vector3 PathPoint(int i) {
    float t = i * 0.25f;
    return {std::sin(t * 0.3f) * 2.0f, std::cos(t * 0.2f), t};
}

enum class Load { None, Filter, FilterAndCollider };

LineMeshRenderer* MakeLine(bool build, Load load = Load::None) {
    GameObject* go = GameObject::Create("BenchLine");
    if (load != Load::None) go->AddComponent<MeshFilter>();
    if (load == Load::FilterAndCollider) go->AddComponent<MeshCollider>();
    auto* line = go->AddComponent<LineMeshRenderer>();
    line->shape = ShapeGenerator::GetCircle(0.5f, kSection);
    line->smoothGroup.assign(kSection, 1);
    line->materialIDs.assign(kSection, 0);
    line->loopSmoothing = true;
    line->breakAll = false;
    if (build) {
        for (int i = 0; i < kPoints; ++i) {
            LineMeshPosition p;
            p.position = PathPoint(i);
            line->positions.push_back(p);
        }
        line->Refresh();
    }
    return line;
}

void BM_FullRefresh(benchmark::State& state) {
    Runtime rt;
    LineMeshRenderer* line = MakeLine(true);
    for (auto _ : state) {
        line->Refresh();
        benchmark::DoNotOptimize(line->verticesMain().data());
    }
    state.counters["vertices"] = static_cast<double>(line->verticesMain().size());
}
BENCHMARK(BM_FullRefresh)->Unit(benchmark::kMicrosecond);

// One frame: a point moved, then the after-updates rebuild.
void MovePoint(benchmark::State& state, int index, Load load = Load::None) {
    Runtime rt;
    LineMeshRenderer* line = MakeLine(true, load);
    const Vector3 base = line->positions[index].position;
    int frame = 0;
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
void BM_MoveEndPoint(benchmark::State& state) {
    MovePoint(state, kPoints - 1);
}
BENCHMARK(BM_MoveEndPoint)->Unit(benchmark::kMicrosecond);
// The same with the mesh loaded into a mesh filter (and a mesh collider): the difference is the
// upload, which every rebuild of a line pays whatever was edited.
void BM_MoveEndPointLoaded(benchmark::State& state) {
    MovePoint(state, kPoints - 1, Load::Filter);
}
BENCHMARK(BM_MoveEndPointLoaded)->Unit(benchmark::kMicrosecond);
void BM_MoveEndPointLoadedWithCollider(benchmark::State& state) {
    MovePoint(state, kPoints - 1, Load::FilterAndCollider);
}
BENCHMARK(BM_MoveEndPointLoadedWithCollider)->Unit(benchmark::kMicrosecond);
// A middle point refreshes every point after it (distances along the line accumulate).
void BM_MoveMiddlePoint(benchmark::State& state) {
    MovePoint(state, kPoints / 2);
}
BENCHMARK(BM_MoveMiddlePoint)->Unit(benchmark::kMicrosecond);

// Growing to 400 points, one point per frame; the time reported is per frame.
void Grow(benchmark::State& state, bool full) {
    Runtime rt;
    LineMeshRenderer* line = MakeLine(false);
    for (auto _ : state) {
        line->ClearLine();
        for (int i = 0; i < kPoints; ++i) {
            line->Add();
            line->SetPosition(i, PathPoint(i));
            if (full)
                line->Refresh();
            else
                line->LateUpdate();
        }
        benchmark::DoNotOptimize(line->verticesMain().data());
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
void BM_GrowIncremental(benchmark::State& state) {
    Grow(state, false);
}
BENCHMARK(BM_GrowIncremental)->Unit(benchmark::kMillisecond);
void BM_GrowFullRefresh(benchmark::State& state) {
    Grow(state, true);
}
BENCHMARK(BM_GrowFullRefresh)->Unit(benchmark::kMillisecond);

}  // namespace

// Prints the ratios against the full rebuild after the standard report.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Collector : benchmark::ConsoleReporter {
        std::map<std::string, double> seconds;
        void ReportRuns(const std::vector<Run>& runs) override {
            for (auto& r : runs)
                if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                    seconds[r.benchmark_name()] = r.real_accumulated_time / static_cast<double>(r.iterations);
            ConsoleReporter::ReportRuns(runs);
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& s = reporter.seconds;
    auto ratio = [&](const char* slow, const char* fast, const char* what) {
        if (s.count(slow) && s.count(fast) && s[fast] > 0)
            std::printf("%-58s %8.1fx\n", what, s[slow] / s[fast]);
    };
    std::printf("\n");
    ratio("BM_FullRefresh", "BM_MoveEndPoint", "full rebuild / incremental end point (target >= 10):");
    ratio("BM_FullRefresh", "BM_MoveMiddlePoint", "full rebuild / incremental middle point:");
    ratio("BM_GrowFullRefresh", "BM_GrowIncremental", "growing with full rebuilds / incremental growth:");
    auto difference = [&](const char* with, const char* without, const char* what) {
        if (s.count(with) && s.count(without))
            std::printf("%-58s %8.2f us\n", what, (s[with] - s[without]) * 1e6);
    };
    difference("BM_MoveEndPointLoaded", "BM_MoveEndPoint", "mesh upload into the filter, per rebuild:");
    difference("BM_MoveEndPointLoadedWithCollider", "BM_MoveEndPoint",
               "mesh upload into filter and collider:");
    if (s.count("BM_GrowIncremental"))
        std::printf("%-58s %8.2f us\n",
                    "incremental growth, per frame:", s["BM_GrowIncremental"] / kPoints * 1e6);
    if (s.count("BM_GrowFullRefresh"))
        std::printf("%-58s %8.2f us\n",
                    "growth by full rebuilds, per frame:", s["BM_GrowFullRefresh"] / kPoints * 1e6);
    benchmark::Shutdown();
    return 0;
}
