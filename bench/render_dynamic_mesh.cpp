// A 10 000-vertex mesh rewritten and drawn every frame (how the line, spiral and knife meshes
// are fed), against a plain copy of the same vertex bytes in the same run. The frame is tiny so
// the figure is the update (repack + buffer sub-data + draw submission), not the rasterizer.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {
constexpr int kSide = 100;  // 100 x 100 = 10 000 vertices
constexpr int kVertices = kSide * kSide;
constexpr size_t kBytesPerVertex = 36;  // position, normal, uv, colour as uploaded

void BM_PlainCopyOfTheVertexBytes(benchmark::State& state) {
    std::vector<uint8_t> source(kVertices * kBytesPerVertex, 7), target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * source.size()));
}
BENCHMARK(BM_PlainCopyOfTheVertexBytes);

// The scene both measured variants use: an offscreen 16 x 16 screen, a camera, the grid.
struct GridScene {
    std::unique_ptr<Window> window;
    std::unique_ptr<Runtime> rt;
    GlBackend* gl = nullptr;
    std::shared_ptr<Mesh> mesh;

    bool Open() {
        Window::Settings ws;
        ws.width = ws.height = 16;
        ws.offscreen = true;
        window = Window::Create(ws);
        if (!window) return false;
        rt = std::make_unique<Runtime>();
        auto backend = std::make_unique<GlBackend>(0);
        gl = backend.get();
        RenderSystem::Get().SetBackend(std::move(backend));
        Input::System().SetScreenSizeSilently(16, 16);
        GameObject* camera = GameObject::Create("camera");
        camera->transform()->SetPosition({0, 0, -150});
        camera->AddComponent<Camera>();
        mesh = Mesh::Create("grid");
        mesh->MarkDynamic();
        std::vector<Vector3> v;
        std::vector<Vector2> uv;
        std::vector<int> tris;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                v.push_back({x - kSide * 0.5f, y - kSide * 0.5f, 0});
                uv.push_back({x / float(kSide), y / float(kSide)});
            }
        for (int y = 0; y + 1 < kSide; ++y)
            for (int x = 0; x + 1 < kSide; ++x) {
                int a = y * kSide + x, b = a + kSide;
                tris.insert(tris.end(), {a, b, b + 1, a, b + 1, a + 1});
            }
        mesh->SetVertices(v);
        mesh->SetUVs(uv);
        mesh->SetTriangles(tris);
        mesh->RecalculateNormals();
        GameObject* go = GameObject::Create("grid");
        go->AddComponent<MeshFilter>()->SetMesh(mesh);
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Lit"));
        rt->Step(1.0 / 60);
        return true;
    }
    ~GridScene() { rt.reset(); }  // the backend goes before the window's context

    // What a line or spiral mesh does each frame: rewrite every position in place.
    void Rewrite(float phase) {
        auto& p = mesh->mutableVertices();
        for (int i = 0; i < kVertices; ++i)
            p[static_cast<size_t>(i)].z = phase;
        mesh->MarkVerticesChanged();
    }
};

// The update alone: positions rewritten, repacked and sent with buffer sub-data.
void BM_UpdateDynamicMesh(benchmark::State& state) {
    GridScene scene;
    if (!scene.Open()) {
        state.SkipWithError("no GL ES 3.0 context");
        return;
    }
    const uint64_t allocations = scene.gl->bufferAllocations();
    float phase = 0.0f;
    for (auto _ : state) {
        scene.Rewrite(phase += 0.01f);
        scene.gl->Preload(*scene.mesh);
        glFinish();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kVertices * kBytesPerVertex));
    state.counters["reallocations"] = static_cast<double>(scene.gl->bufferAllocations() - allocations);
}
BENCHMARK(BM_UpdateDynamicMesh)->Unit(benchmark::kMicrosecond);

// A whole frame: the update, then the draw (on Mesa's software rasterizer the draw's vertex work
// dominates; on a GPU it is the update that shows).
void BM_UpdateAndDrawDynamicMesh(benchmark::State& state) {
    GridScene scene;
    if (!scene.Open()) {
        state.SkipWithError("no GL ES 3.0 context");
        return;
    }
    const uint64_t allocations = scene.gl->bufferAllocations();
    float phase = 0.0f;
    for (auto _ : state) {
        scene.Rewrite(phase += 0.01f);
        scene.rt->Step(1.0 / 60);
        glFinish();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kVertices * kBytesPerVertex));
    state.counters["reallocations"] = static_cast<double>(scene.gl->bufferAllocations() - allocations);
}
BENCHMARK(BM_UpdateAndDrawDynamicMesh)->Unit(benchmark::kMicrosecond);
}  // namespace

// Prints the update-and-draw cost per frame against the plain copy after the standard report.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Collector : benchmark::ConsoleReporter {
        double copy = 0, update = 0, frame = 0;
        void ReportRuns(const std::vector<Run>& runs) override {
            for (auto& r : runs) {
                const double ns =
                    r.GetAdjustedRealTime() * (r.time_unit == benchmark::kMicrosecond ? 1e3 : 1.0);
                if (r.benchmark_name() == "BM_PlainCopyOfTheVertexBytes") copy = ns;
                if (r.benchmark_name() == "BM_UpdateDynamicMesh") update = ns;
                if (r.benchmark_name() == "BM_UpdateAndDrawDynamicMesh") frame = ns;
            }
            ConsoleReporter::ReportRuns(runs);
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.copy > 0 && reporter.update > 0) {
        std::printf(
            "10 000-vertex mesh update: %.1f us per frame, plain copy of the same bytes %.1f us, ratio "
            "%.1f\n",
            reporter.update / 1e3, reporter.copy / 1e3, reporter.update / reporter.copy);
        std::printf("update and draw: %.1f us per frame (%.1f x the plain copy)\n", reporter.frame / 1e3,
                    reporter.frame / reporter.copy);
    }
    benchmark::Shutdown();
    return 0;
}
