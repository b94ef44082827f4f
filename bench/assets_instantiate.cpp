// Instantiating a 200-object template against building the same tree in code, in the same run
// (and cloning the live tree as a third point). The ratio is printed after the report.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "BenchSummary.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {
// Both constants feed TemplateText, BuildInCode and the object count check, so changing one
// resizes both trees together.
constexpr int kGroups = 19;
constexpr int kPerGroup = 10;  // 1 root + 19 groups + 190 leaves = 210 objects, 200 of them rails

class BenchRail : public ComponentT<BenchRail> {
public:
    float maxSpeed = 1.0f;
    float tolerance = 0.5f;
    std::vector<Vector3> points;
    Ref<BenchRail> next;
    // The names given to the visitor are the keys TemplateText writes under "BenchRail", so a
    // rename has to be made in both places. Neither builder sets tolerance.
    template <class V>
    void Fields(V& v) {
        v("maxSpeed", maxSpeed);
        v("tolerance", tolerance);
        v("points", points);
        v("next", next);
    }
};
class BenchTag : public ComponentT<BenchTag> {
public:
    int id = 0;
    template <class V>
    void Fields(V& v) {
        v("id", id);
    }
};
REGISTER_COMPONENT(BenchRail);
REGISTER_COMPONENT(BenchTag);

// Builds the JSON from the inside out, the ten leaves of a group first and then the group around
// them. In group 2, leaf 3 sits at z = 6 with next "Group 2/Leaf 4", while leaf 9 gets null. The
// values must stay equal to those in BuildInCode, or the ratio compares different trees.
std::string TemplateText() {
    std::string groups;
    for (int g = 0; g < kGroups; ++g) {
        std::string leaves;
        for (int i = 0; i < kPerGroup; ++i) {
            std::string next = i + 1 < kPerGroup ? "\"Leaf " + std::to_string(i + 1) + "\"" : "null";
            leaves +=
                std::string(i ? "," : "") + "{\"name\":\"Leaf " + std::to_string(i) +
                "\",\"transform\":{\"position\":[0,0," + std::to_string(i * 2) +
                "]},\"components\":{\"BenchRail\":{\"maxSpeed\":12,\"points\":[[0,0,0],[0,0,2]],\"next\":" +
                (i + 1 < kPerGroup ? "\"Group " + std::to_string(g) + "/Leaf " + std::to_string(i + 1) + "\""
                                   : next) +
                "},\"BenchTag\":{\"id\":" + std::to_string(i) + "}}}";
        }
        groups += std::string(g ? "," : "") + "{\"name\":\"Group " + std::to_string(g) +
                  "\",\"components\":{\"BenchTag\":{\"id\":" + std::to_string(g) + "}},\"children\":[" +
                  leaves + "]}";
    }
    return "{\"kind\":\"template\",\"name\":\"Track\",\"children\":[" + groups + "]}";
}

GameObject* BuildInCode() {
    ConstructionScope scope;
    GameObject* root = GameObject::Create("Track");
    scope.SetRoot(root);
    for (int g = 0; g < kGroups; ++g) {
        GameObject* group = GameObject::Create("Group " + std::to_string(g), root->transform());
        group->AddComponent<BenchTag>()->id = g;
        // Starts afresh in each group, so no link crosses from one group to the next, just as the
        // last leaf's null ends the chain in the template.
        BenchRail* previous = nullptr;
        for (int i = 0; i < kPerGroup; ++i) {
            GameObject* leaf = GameObject::Create("Leaf " + std::to_string(i), group->transform());
            leaf->transform()->SetLocalPosition(Vector3(0, 0, static_cast<float>(i * 2)));
            auto* rail = leaf->AddComponent<BenchRail>();
            rail->maxSpeed = 12;
            rail->points = {Vector3(0, 0, 0), Vector3(0, 0, 2)};
            leaf->AddComponent<BenchTag>()->id = i;
            // A link points forward, so it can be set only once the following leaf's rail exists.
            if (previous) previous->next = Ref<BenchRail>(rail);
            previous = rail;
        }
    }
    return root;
}

// Times make() alone: the tree is destroyed and a frame stepped while the clock is paused.
template <class Make>
void Measure(benchmark::State& state, Runtime& rt, Make make) {
    for (auto _ : state) {
        GameObject* root = make();
        benchmark::DoNotOptimize(root);
        state.PauseTiming();
        Destroy(root);
        rt.Step(1.0 / 60);
        state.ResumeTiming();
    }
    // One item is a whole tree, so the reported rate is trees per second, not objects.
    state.SetItemsProcessed(state.iterations());
}

void BM_BuildInCode(benchmark::State& state) {
    Runtime rt;
    Measure(state, rt, [] { return BuildInCode(); });
}
BENCHMARK(BM_BuildInCode)->Unit(benchmark::kMicrosecond);

void BM_InstantiateTemplate(benchmark::State& state) {
    Runtime rt;
    // Parsed once before the loop, which keeps the cost of reading JSON out of the figure.
    auto source = LoadTemplateFromText(TemplateText(), "assets/bench/Track.json");
    // Expects 1 + 19 * (10 + 1) = 210 objects. After SkipWithError the loop in Measure runs no
    // iterations, so a null source is never instantiated.
    if (!source || source->objectCount() != 1 + kGroups * (kPerGroup + 1))
        state.SkipWithError("template did not load");
    Measure(state, rt, [&] { return Instantiate(source); });
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

void BM_CloneLiveTree(benchmark::State& state) {
    Runtime rt;
    // Built once, untimed, and kept for the whole run; Measure destroys only the clones.
    GameObject* original = BuildInCode();
    Measure(state, rt, [&] { return Instantiate(original); });
}
BENCHMARK(BM_CloneLiveTree)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
    // The constructor runs the benchmarks, so the medians exist before the ratios below are asked
    // for.
    bench::Summary s(argc, argv);
    // A ratio above 1 means slower than building in code. The strings must match the registered
    // function names exactly, or the line is left out.
    s.RatioFigure("instantiate a 210-object template / the same tree built in code", "BM_InstantiateTemplate",
                  "BM_BuildInCode");
    s.RatioFigure("clone of the live tree / the same tree built in code", "BM_CloneLiveTree",
                  "BM_BuildInCode");
    return 0;
}
