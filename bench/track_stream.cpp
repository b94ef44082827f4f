// Streaming the shipped body sections (every sec_b* template under assets/sections, in name
// order, cycled without end) past a point moving along +z, one frame per iteration, so the
// harness runs as many frames as it needs for a stable figure:
//   BM_StreamFrame/speed  whole frames (update, tweens, section copies with their rails built,
//                         destruction), and the share spent in the chain's update (with the
//                         copies it makes); speed in units per frame (1 is 60 units a second)
//   BM_PathUpdateOnly     the chain's Update on a full chain when nothing is added or removed
//   BM_SectionCopy        one copy of the largest shipped section with its creation step, and
//                         its destruction
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSummary.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "game/track/AdvancedPath.h"
#include "game/track/SectionTemplate.h"
#include "game/track/TrackRider.h"

using namespace game;

namespace {

// The shipped body sections, largest (most objects) first.
struct Shipped {
    std::vector<SectionTemplate> inOrder;
    SectionTemplate largest;
    int largestObjects = 0;
};
const Shipped& ShippedSections() {
    static const Shipped shipped = [] {
        Shipped s;
        std::vector<std::string> names;
        std::error_code ec;
        for (auto& entry : std::filesystem::directory_iterator(Assets::Root() + "/sections", ec))
            if (entry.path().extension() == ".json" && entry.path().stem().string().rfind("sec_b", 0) == 0)
                names.push_back(entry.path().stem().string());
        std::sort(names.begin(), names.end());
        for (const std::string& n : names) {
            auto t = Assets::Load<engine::Template>("sections/" + n);
            if (!t) continue;
            s.inOrder.push_back(t);
            if (t->objectCount() > s.largestObjects) {
                s.largestObjects = t->objectCount();
                s.largest = t;
            }
        }
        return s;
    }();
    return shipped;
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
        if (level.empty() || sectionNumber < 0) return nullptr;
        return level[static_cast<size_t>(sectionNumber) % level.size()];
    }
};

struct Scene {
    engine::Runtime rt;
    GameObject* rider = GameObject::Create("Rider");
    LevelPath* path = GameObject::Create("Track")->AddComponent<LevelPath>();

    Scene() {
        TrackRider::standIn = rider;
        path->level = ShippedSections().inOrder;
        rt.Step(1.0 / 60);  // Start, first fill
    }
    ~Scene() { TrackRider::standIn = nullptr; }
};

void BM_StreamFrame(benchmark::State& state) {
    if (ShippedSections().inOrder.empty()) {
        state.SkipWithError("no sections under assets/sections");
        return;
    }
    const float speed = static_cast<float>(state.range(0));  // units per frame
    Scene scene;
    float z = 0.0f;
    const int copiesBefore = scene.path->sectionNumber;
    scene.path->updateSeconds = 0.0;
    for (auto _ : state) {
        z += speed;
        scene.rider->transform()->SetPosition({0, 0, z});
        scene.rt.Step(1.0 / 60);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["update_us_per_frame"] = scene.path->updateSeconds * 1e6 / frames;
    state.counters["copies_per_1000_frames"] = (scene.path->sectionNumber - copiesBefore) * 1000.0 / frames;
}
BENCHMARK(BM_StreamFrame)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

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
    const Shipped& shipped = ShippedSections();
    if (!shipped.largest) {
        state.SkipWithError("no sections under assets/sections");
        return;
    }
    Scene scene;
    Transform* parent = scene.path->transform();
    int n = 0;
    for (auto _ : state) {
        GameObject* copy = shipped.largest.Instantiate(parent);
        engine::DestroyImmediate(copy);
        if (++n % 64 == 0) {
            state.PauseTiming();
            scene.rt.Step(1.0 / 60);  // releases the destroyed copies
            state.ResumeTiming();
        }
    }
    state.counters["objects"] = shipped.largestObjects;
}
BENCHMARK(BM_SectionCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    bench::Summary s(argc, argv);
    s.Figure("streaming the shipped sections at 1 unit a frame, per frame", "BM_StreamFrame/1", 1e6, "us");
    s.Figure("streaming the shipped sections at 4 units a frame, per frame", "BM_StreamFrame/4", 1e6, "us");
    s.Figure("the chain's own update on a full chain", "BM_PathUpdateOnly", 1e9, "ns");
    s.Figure("one copy of the largest shipped section and its destruction", "BM_SectionCopy", 1e6, "us");
    return 0;
}
