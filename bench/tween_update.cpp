// One tween update over 10 000 float tweens, against a plain loop doing the same eased lerps
// on the same number of floats in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "BenchSummary.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {
constexpr int kCount = 10000;
constexpr float kDuration = 1e6f;  // long enough that nothing completes while measuring
constexpr double kFrame = 1.0 / 60.0;

// The baseline: what a tween does per frame, with nothing around it.
struct PlainTween {
    float* target;
    float start;
    float end;
    double elapsed;
};

void BM_PlainLerps(benchmark::State& state) {
    std::vector<float> values(kCount, 0.0f);
    std::vector<PlainTween> items;
    for (int i = 0; i < kCount; ++i)
        items.push_back({&values[i], 0.0f, static_cast<float>(i), 0.0});
    for (auto _ : state) {
        for (auto& p : items) {
            p.elapsed += kFrame;
            float t = static_cast<float>(p.elapsed / kDuration);
            float e = -t * (t - 2.0f);  // out-quad, the default ease
            *p.target = p.start + (p.end - p.start) * e;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainLerps);

void BM_TweenUpdate(benchmark::State& state) {
    Runtime rt;
    rt.timeState().fixedDeltaTime = 1e9;  // no physics steps: the frame is the tween phase
    std::vector<float> values(kCount, 0.0f);
    for (int i = 0; i < kCount; ++i) {
        float* v = &values[i];
        To([v] { return *v; }, [v](float x) { *v = x; }, static_cast<float>(i), kDuration);
    }
    rt.Step(kFrame);
    for (auto _ : state) {
        rt.Step(kFrame);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_TweenUpdate);
}  // namespace

int main(int argc, char** argv) {
    bench::Summary s(argc, argv);
    s.RatioFigure("tween update / plain eased lerps, 10 000 floats", "BM_TweenUpdate", "BM_PlainLerps");
    return 0;
}
