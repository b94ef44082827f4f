// A 10 000-vertex mesh rewritten and drawn every frame (how the knife and particle meshes are
// fed), against a plain copy of the same vertex bytes in the same run; and the same mesh edited
// in place (48 vertices a frame, as a line being dug), which sends only the changed vertices.
// The frame is tiny so the figure is the update (repack + buffer sub-data + draw submission),
// not the rasterizer. Needs a GL ES 3 context: run with SDL_VIDEODRIVER=offscreen.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "BenchSummary.h"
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

// The same mesh edited in place: two rings of 24 vertices move, the mesh takes only those
// (positions, normals around them) and the backend sends only their runs.
void BM_UpdateDynamicMeshInPlace(benchmark::State& state) {
    GridScene scene;
    if (!scene.Open()) {
        state.SkipWithError("no GL ES 3.0 context");
        return;
    }
    std::vector<Vector3> v = scene.mesh->vertices();
    std::vector<Vector2> uv = scene.mesh->uv();
    std::vector<int> changed;
    for (int i = 0; i < 48; ++i)
        changed.push_back(kVertices / 2 + i);
    scene.mesh->UpdateVertices(v, uv, changed);  // from here on the mesh keeps its partial bookkeeping
    scene.mesh->RecalculateNormalsOfChanges();
    scene.gl->Preload(*scene.mesh);
    const uint64_t allocations = scene.gl->bufferAllocations();
    const uint64_t sent = scene.gl->partiallyUploadedVertices();
    float phase = 0.0f;
    for (auto _ : state) {
        phase += 0.01f;
        for (int i : changed)
            v[static_cast<size_t>(i)].z = phase;
        scene.mesh->UpdateVertices(v, uv, changed);
        scene.mesh->RecalculateNormalsOfChanges();
        scene.gl->Preload(*scene.mesh);
        glFinish();
    }
    state.counters["reallocations"] = static_cast<double>(scene.gl->bufferAllocations() - allocations);
    state.counters["vertices_sent"] = static_cast<double>(scene.gl->partiallyUploadedVertices() - sent) /
                                      static_cast<double>(state.iterations());
}
BENCHMARK(BM_UpdateDynamicMeshInPlace)->Unit(benchmark::kMicrosecond);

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

int main(int argc, char** argv) {
    bench::Summary s(argc, argv);
    s.Figure("10 000-vertex mesh rewritten, update per frame", "BM_UpdateDynamicMesh", 1e6, "us");
    s.RatioFigure("  against a plain copy of the same bytes", "BM_UpdateDynamicMesh",
                  "BM_PlainCopyOfTheVertexBytes");
    s.Figure("update and draw per frame", "BM_UpdateAndDrawDynamicMesh", 1e6, "us");
    s.Figure("the same mesh edited in place (48 vertices), update per frame", "BM_UpdateDynamicMeshInPlace",
             1e6, "us");
    s.RatioFigure("whole rewrite / edit in place of 48 vertices", "BM_UpdateDynamicMesh",
                  "BM_UpdateDynamicMeshInPlace");
    return 0;
}
