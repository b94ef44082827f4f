// One frame of the loop over 10 000 components that each receive Update and LateUpdate, against
// the same number of virtual calls made from a plain vector in the same run.
//
// The baselines must make real virtual calls: with one implementation in view the compiler turns
// a virtual call into a direct one (or inlines it to nothing), and the ratio would compare the
// loop against no calls at all. So the overrides are never inlined and every pointer passes
// through a register barrier before the call, which hides the object's type from the compiler
// without making it spill anything else (the calls stay indirect: see the disassembly).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchSummary.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {
constexpr int kCount = 10000;

#define KNIFE_NOINLINE __attribute__((noinline))

class Ticker : public ComponentT<Ticker> {
public:
    int updates = 0;
    int lates = 0;
    KNIFE_NOINLINE void Update() override { ++updates; }
    KNIFE_NOINLINE void LateUpdate() override { ++lates; }
};

}  // namespace

// The baseline: the same two virtual calls per object, no engine around them. Outside the
// anonymous namespace, so the compiler cannot conclude PlainTicker is the only implementation.
namespace core_frame_bench {
struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
    virtual void LateUpdate() = 0;
};
struct PlainTicker : PlainBase {
    int updates = 0;
    int lates = 0;
    KNIFE_NOINLINE void Update() override;
    KNIFE_NOINLINE void LateUpdate() override;
};
void PlainTicker::Update() {
    ++updates;
}
void PlainTicker::LateUpdate() {
    ++lates;
}
}  // namespace core_frame_bench

namespace {
using core_frame_bench::PlainBase;
using core_frame_bench::PlainTicker;

template <class T>
T* Opaque(T* p) {
    asm volatile("" : "+r"(p));
    return p;
}

void BM_BaselineVirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> items;
    for (int i = 0; i < kCount; ++i)
        items.push_back(std::make_unique<PlainTicker>());
    for (auto _ : state) {
        for (auto& p : items)
            Opaque(p.get())->Update();
        for (auto& p : items)
            Opaque(p.get())->LateUpdate();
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
            Opaque(c)->Update();
        for (auto* c : items)
            Opaque(c)->LateUpdate();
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

int main(int argc, char** argv) {
    bench::Summary s(argc, argv);
    s.Ratio("frame loop / the same components through a plain vector", "BM_FrameLoop",
            "BM_SameComponentsPlainVector", false, 2.0);
    s.Ratio("frame loop / small plain objects, virtual calls (memory layout included)", "BM_FrameLoop",
            "BM_BaselineVirtualCalls", false, 2.0);
    return 0;
}
