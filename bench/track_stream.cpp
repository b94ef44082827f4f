// Streams a 10 000-section level past a point moving along +z and sets the chain's own
// per-frame bookkeeping (section detection, the four distance checks) against the section copies
// that streaming triggers, in the same run:
//   BM_StreamWholeLevel   whole frames (update, tweens, copies, destruction) over the level, and
//                         the part spent in the chain's update (with the copies it makes)
//   BM_PathUpdateOnly     the chain's Update on a full chain when nothing is added or removed
//   BM_SectionCopy        one section copy with its creation step, and its destruction
// Every section of the level is one of four templates with a deck and posts, like the
// placeholder content.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "game/track/AdvancedPath.h"
#include "game/track/EndTag.h"
#include "game/track/Section.h"
#include "game/track/SectionTemplate.h"
#include "game/track/StartTag.h"
#include "game/track/TrackRider.h"

using namespace game;

namespace {
constexpr int kLevelSections = 10000;
constexpr float kSectionLength = 10.0f;

GameObject* MakeTemplate(const std::string& name) {
    ConstructionScope scope;
    GameObject* root = GameObject::Create(name);
    scope.SetRoot(root);
    auto child = [&](const char* n, Vector3 p) {
        GameObject* o = GameObject::Create(n, root->transform());
        o->transform()->SetLocalPosition(p);
        return o;
    };
    child("Start", {0, 0, 0})->AddComponent<StartTag>();
    child("End", {0, 0, kSectionLength})->AddComponent<EndTag>();
    child("Deck", {0, -0.25f, kSectionLength / 2});
    for (int i = 0; i < 4; ++i)
        child("Post", {i % 2 ? 1.5f : -1.5f, -1.0f, i < 2 ? 1.0f : kSectionLength - 1.0f});
    root->AddComponent<Section>();
    root->SetActive(false);
    return root;
}

class LevelPath : public ComponentT<LevelPath, AdvancedPath> {
public:
    std::vector<SectionTemplate> level;
    double updateSeconds = 0.0;  // inside the chain's update, copies it triggers included
    void Update() override {
        const auto t0 = std::chrono::steady_clock::now();
        AdvancedPath::Update();
        updateSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    SectionTemplate GetNextSection() override {
        return sectionNumber >= 0 && sectionNumber < static_cast<int>(level.size()) ? level[sectionNumber]
                                                                                    : nullptr;
    }
};

struct Scene {
    engine::Runtime rt;
    GameObject* rider = GameObject::Create("Rider");
    LevelPath* path = GameObject::Create("Track")->AddComponent<LevelPath>();
    std::vector<SectionTemplate> templates;

    Scene() {
        TrackRider::standIn = rider;
        for (const char* name : {"T0", "T1", "T2", "T3"})
            templates.push_back(MakeTemplate(name));
        for (int k = 0; k < kLevelSections; ++k)
            path->level.push_back(templates[k % 4]);
        rt.Step(1.0 / 60);  // Start, first fill
    }
    ~Scene() { TrackRider::standIn = nullptr; }
};

void BM_StreamWholeLevel(benchmark::State& state) {
    const float speed = static_cast<float>(state.range(0));  // units per frame
    long frames = 0, copies = 0;
    double framesSeconds = 0.0, updateSeconds = 0.0;
    for (auto _ : state) {
        Scene scene;
        const auto t0 = std::chrono::steady_clock::now();
        float z = 0.0f;
        const float end = kLevelSections * kSectionLength + 30.0f;
        while (z < end) {
            z += speed;
            scene.rider->transform()->SetPosition({0, 0, z});
            scene.rt.Step(1.0 / 60);
            ++frames;
        }
        framesSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        copies += scene.path->sectionNumber;
        updateSeconds += scene.path->updateSeconds;
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["us_per_frame"] = frames ? framesSeconds * 1e6 / static_cast<double>(frames) : 0.0;
    state.counters["update_us_per_frame"] = frames ? updateSeconds * 1e6 / static_cast<double>(frames) : 0.0;
    state.counters["copies"] =
        benchmark::Counter(static_cast<double>(copies), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StreamWholeLevel)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PathUpdateOnly(benchmark::State& state) {
    Scene scene;
    scene.rider->transform()->SetPosition({0, 0, 25});
    scene.rt.Step(1.0 / 60);  // chain filled to 50 units ahead of the rider
    for (auto _ : state) {
        scene.path->Update();
        benchmark::DoNotOptimize(scene.path->currentSectionID);
    }
    state.counters["sections"] = scene.path->count();
}
BENCHMARK(BM_PathUpdateOnly);

void BM_SectionCopy(benchmark::State& state) {
    Scene scene;
    SectionTemplate tpl = scene.templates[0];
    Transform* parent = scene.path->transform();
    int n = 0;
    for (auto _ : state) {
        GameObject* copy = tpl.Instantiate(parent);
        engine::DestroyImmediate(copy);
        if (++n % 256 == 0) {
            state.PauseTiming();
            scene.rt.Step(1.0 / 60);  // releases the destroyed copies
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_SectionCopy);

}  // namespace

BENCHMARK_MAIN();
