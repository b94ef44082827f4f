// One frame of the loop over 10 000 components that each receive Update and LateUpdate, against
// the same number of virtual calls made from a plain vector in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {
constexpr int kCount = 10000;

class Ticker : public ComponentT<Ticker> {
public:
    int updates = 0;
    int lates = 0;
    void Update() override { ++updates; }
    void LateUpdate() override { ++lates; }
};

// The baseline: the same two virtual calls per object, no engine around them.
struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
    virtual void LateUpdate() = 0;
};
struct PlainTicker : PlainBase {
    int updates = 0;
    int lates = 0;
    void Update() override { ++updates; }
    void LateUpdate() override { ++lates; }
};

void BM_BaselineVirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> items;
    for (int i = 0; i < kCount; ++i)
        items.push_back(std::make_unique<PlainTicker>());
    for (auto _ : state) {
        for (auto& p : items)
            p->Update();
        for (auto& p : items)
            p->LateUpdate();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_BaselineVirtualCalls);

// The loop's own overhead: the very same components, called through a plain vector.
void BM_SameComponentsPlainVector(benchmark::State& state) {
    Runtime rt;
    GameObject* root = GameObject::Create("root");
    std::vector<Component*> items;
    for (int i = 0; i < kCount; ++i)
        items.push_back(GameObject::Create("t", root->transform())->AddComponent<Ticker>());
    for (auto _ : state) {
        for (auto* c : items)
            c->Update();
        for (auto* c : items)
            c->LateUpdate();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_SameComponentsPlainVector);

void BM_FrameLoop(benchmark::State& state) {
    Runtime rt;
    rt.timeState().fixedDeltaTime = 1e9;  // no physics steps: measure the loop alone
    GameObject* root = GameObject::Create("root");
    for (int i = 0; i < kCount; ++i)
        GameObject::Create("t", root->transform())->AddComponent<Ticker>();
    rt.Step(1.0 / 60.0);
    for (auto _ : state) {
        rt.Step(1.0 / 60.0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FrameLoop);
}  // namespace

// Prints the ratio of the loop to the baseline after the standard report.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Collector : benchmark::ConsoleReporter {
        double baseline = 0, same = 0, loop = 0;
        void ReportRuns(const std::vector<Run>& runs) override {
            for (auto& r : runs) {
                if (r.benchmark_name() == "BM_BaselineVirtualCalls") baseline = r.GetAdjustedRealTime();
                if (r.benchmark_name() == "BM_SameComponentsPlainVector") same = r.GetAdjustedRealTime();
                if (r.benchmark_name() == "BM_FrameLoop") loop = r.GetAdjustedRealTime();
            }
            ConsoleReporter::ReportRuns(runs);
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.baseline > 0 && reporter.same > 0) {
        std::printf("frame loop / same components through a plain vector = %.2f (target <= 2.0)\n",
                    reporter.loop / reporter.same);
        std::printf("frame loop / small plain objects = %.2f (memory layout included)\n",
                    reporter.loop / reporter.baseline);
    }
    benchmark::Shutdown();
    return 0;
}
