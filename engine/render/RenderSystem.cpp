/*
 * Turns registered components into an ordered stream of backend calls. Components sit in
 * registries of non-owning pointers, so each must unregister before it is destroyed. Two runtime
 * hooks drive the work: one steps the effects, the other runs RenderFrame, which settles the
 * lighting, hands each camera in depth order to RenderCamera for culling, sorting and drawing, and
 * finally draws and drops the overlays. The cameras share items_ as scratch storage, refilled for
 * each one.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/SimulatedEffect.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// A repeated registration changes nothing, so no component is drawn or stepped twice, and it keeps
// its first position.
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// Erases in place instead of swapping with the last element, because order carries meaning: the
// first light is the main light, and cameras of equal depth draw in registration order. An unknown
// pointer is ignored.
template <class T>
void RemoveKeepOrder(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

// The six planes of the view volume from a GL-style view-projection (clip -w..w on every axis),
// each as (normal, d) with inside when dot(n, p) + d >= 0.
struct Frustum {
    Vector4 planes[6];
    explicit Frustum(const Matrix4x4& m) {
        Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
        auto add = [](Vector4 a, Vector4 b) { return Vector4(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w); };
        auto sub = [](Vector4 a, Vector4 b) { return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w); };
        // A point is inside when -w <= x <= w in clip space; x >= -w becomes dot(r3 + r0, p) >= 0,
        // and x <= w becomes dot(r3 - r0, p) >= 0. The planes are not normalized, which is enough
        // for the sign test in Intersects.
        planes[0] = add(r3, r0);
        planes[1] = sub(r3, r0);
        planes[2] = add(r3, r1);
        planes[3] = sub(r3, r1);
        planes[4] = add(r3, r2);
        planes[5] = sub(r3, r2);
    }
    // Here r is the box's half-size measured along the plane normal, so the box is rejected only
    // when even its innermost corner lies outside. With plane (1, 0, 0, 5) and centre x -7, d is
    // -2: an x extent of 1 gives -1 and is culled, an extent of 2 gives 0 and is kept. A box near
    // a frustum corner may pass while out of view, which costs a draw but loses nothing.
    bool Intersects(const Bounds& b) const {
        for (const Vector4& p : planes) {
            float r =
                b.extents.x * std::fabs(p.x) + b.extents.y * std::fabs(p.y) + b.extents.z * std::fabs(p.z);
            float d = p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w;
            if (d + r < 0) return false;
        }
        return true;
    }
};

}  // namespace

// The hooks capture this, so their ids are kept for the destructor to remove them.
RenderSystem::RenderSystem() : backend_(std::make_unique<NullBackend>()) {
    Runtime& rt = Runtime::Current();
    lateHook_ = rt.AddHook(
        Phase::LateUpdate, [this] { SimulateEffects(Time::deltaTime()); }, 0);
    renderHook_ = rt.AddHook(
        Phase::Render, [this] { RenderFrame(); }, 0);
}

RenderSystem::~RenderSystem() {
    // At shutdown there may be no current runtime left to remove the hooks from.
    if (Runtime::HasCurrent()) {
        Runtime::Current().RemoveHook(lateHook_);
        Runtime::Current().RemoveHook(renderHook_);
    }
}

RenderSystem& RenderSystem::Get() {
    return Runtime::Current().Service<RenderSystem>();
}

// A null argument installs a NullBackend, so backend_ can be dereferenced without a check. The
// previous backend is destroyed here.
void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullBackend>();
}

void RenderSystem::SubmitOverlay(DrawList2D list, int order) {
    if (list.empty()) return;
    overlays_.emplace_back(order, std::make_shared<const DrawList2D>(std::move(list)));
}

void RenderSystem::SubmitOverlay(std::shared_ptr<const DrawList2D> list, int order) {
    if (!list || list->empty()) return;
    overlays_.emplace_back(order, std::move(list));
}

void RenderSystem::Register(Camera* c) {
    AddOnce(cameras_, c);
}
void RenderSystem::Unregister(Camera* c) {
    RemoveKeepOrder(cameras_, c);
}
void RenderSystem::Register(Renderer* r) {
    AddOnce(renderers_, r);
}
void RenderSystem::Unregister(Renderer* r) {
    RemoveKeepOrder(renderers_, r);
}
void RenderSystem::Register(Light* l) {
    AddOnce(lights_, l);
}
void RenderSystem::Unregister(Light* l) {
    RemoveKeepOrder(lights_, l);
}
void RenderSystem::Register(SimulatedEffect* e) {
    AddOnce(effects_, e);
}
void RenderSystem::Unregister(SimulatedEffect* e) {
    RemoveKeepOrder(effects_, e);
}

// Lower depth comes first, so later cameras draw over earlier ones; the stable sort keeps
// registration order between equals.
std::vector<Camera*> RenderSystem::SortedCameras() const {
    std::vector<Camera*> out = cameras_;
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

void RenderSystem::SimulateEffects(float deltaTime) {
    // An effect may disable itself (and unregister) while stepping.
    auto snapshot = effects_;
    // Each pointer is looked up in the live list before use, so an effect unregistered by an
    // earlier one is skipped; one registered during the loop waits for the next call.
    for (SimulatedEffect* e : snapshot)
        if (std::find(effects_.begin(), effects_.end(), e) != effects_.end()) e->Simulate(deltaTime);
}

void RenderSystem::RenderFrame() {
    if (!drawing) {
        // Dropped even when nothing is drawn, or the lists would pile up from frame to frame.
        overlays_.clear();
        return;
    }
    // A copy, so the light's values never leak into the settings game code reads back.
    FrameLighting lighting = environment.lighting;
    if (Light* light = mainLight()) {
        lighting.toLight = -light->direction().normalized();
        lighting.lightColor = light->color * light->intensity;
        // Scaling by intensity scales alpha too, so it is reset.
        lighting.lightColor.a = 1.0f;
    } else {
        lighting.lightColor = Color::black;
    }
    const int sw = Screen::width(), sh = Screen::height();
    backend_->BeginFrame(sw, sh, lighting);
    for (Camera* camera : SortedCameras())
        RenderCamera(*camera, lighting);
    // Higher orders end up on top; equal orders keep their submission order.
    std::stable_sort(overlays_.begin(), overlays_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [order, list] : overlays_)
        backend_->DrawOverlay(*list, sw, sh);
    overlays_.clear();
    backend_->EndFrame();
}

void RenderSystem::RenderCamera(Camera& camera, const FrameLighting&) {
    CameraView view = camera.BuildView();
    backend_->BeginPass(view);
    Material* skyAfterOpaque = nullptr;
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox: {
            Material* sky = environment.skybox.get();
            if (sky && sky->alive() && sky->shader()) {
                // The sky is drawn after the opaque geometry, behind it by the depth test, so it
                // shades only the pixels nothing covers (it is a full-screen pass otherwise).
                backend_->Clear(false, true, camera.backgroundColor);
                skyAfterOpaque = sky;
            } else {
                // Without a usable sky nothing would fill the uncovered pixels later, so colour is
                // cleared as well.
                backend_->Clear(true, true, camera.backgroundColor);
            }
            break;
        }
        case CameraClearFlags::SolidColor:
            backend_->Clear(true, true, camera.backgroundColor);
            break;
        case CameraClearFlags::Depth:
            // Keeps the colour already in the target, so this camera layers over what was drawn
            // before.
            backend_->Clear(false, true, camera.backgroundColor);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    items_.clear();
    Frustum frustum(view.viewProjection);
    // A renderer may create or destroy objects while collecting; walk a copy.
    auto renderers = renderers_;
    for (Renderer* r : renderers) {
        if (!r->isActiveAndEnabled()) continue;
        const int layer = r->gameObject()->layer();
        if (!(camera.cullingMask & (1u << (layer & 31)))) continue;
        if (!frustum.Intersects(r->worldBounds())) continue;
        // Collect appends, so this marks where the renderer's own items start and only those get
        // its sorting order.
        const size_t first = items_.size();
        r->Collect(view, items_);
        for (size_t i = first; i < items_.size(); ++i) {
            items_[i].sequence = static_cast<uint32_t>(i);
            // Sorting order refines the queue without crossing into the next one.
            items_[i].queue = items_[i].queue * 64 + std::clamp(r->sortingOrder, -31, 31) + 32;
        }
    }
    // Scaled like the item keys, so the lowest sorting order in the transparent queue still lands
    // on the transparent side.
    const int transparentKey = RenderQueue::Transparent * 64;
    auto firstTransparent = std::stable_partition(
        items_.begin(), items_.end(), [&](const DrawItem& d) { return d.queue < transparentKey; });
    // Opaque items front to back inside their queue: nearer surfaces fill the depth buffer first,
    // so the software rasterizer skips shading the hidden pixels behind them.
    std::stable_sort(items_.begin(), firstTransparent, [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.sequence < b.sequence;
    });
    // Far to near inside a queue, since blending needs the surfaces behind to be drawn already.
    std::stable_sort(firstTransparent, items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.sequence < b.sequence;
    });
    for (auto it = items_.begin(); it != firstTransparent; ++it)
        backend_->DrawMesh(*it, view);
    // After the opaque items, and before the transparent ones so that they blend over the sky.
    if (skyAfterOpaque) backend_->DrawSky(*skyAfterOpaque, view);
    for (auto it = firstTransparent; it != items_.end(); ++it)
        backend_->DrawMesh(*it, view);
}

bool RenderSystem::ReadScreen(std::vector<uint8_t>& rgba, int& width, int& height) {
    return backend_->ReadPixels(nullptr, rgba, width, height);
}

}  // namespace engine
