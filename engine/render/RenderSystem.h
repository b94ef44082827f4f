#pragma once
// The renderer's runtime service: the registry of cameras, renderers, lights and simulated
// effects, the environment (fog, ambient, sky), the 2D overlay lists of the frame, and the
// backend that owns every GPU object. The scene side never sees GL.
//
// Per frame:
//   Phase::LateUpdate (hook order 0): every registered SimulatedEffect steps (particles, trails).
//   Phase::Render     (hook order 0): for each enabled camera by depth: clear as it says (sky,
//     colour, depth, nothing), then opaque draws (render queue < 3000, in queue then submission
//     order) and transparent draws (queue >= 3000, back to front), culled by layer mask and view
//     frustum; then the overlay lists over the screen; then the backend ends the frame.
// Overlay lists must be submitted before the render hook: from LateUpdate or from a Render hook
// with an order below 0. They are dropped after the frame, drawn or not.
//
// The backend is a NullBackend until the platform layer installs a GL one; with `drawing` false
// the render phase does nothing at all (headless runs), while effects still simulate.
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/math/Vector3.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Material.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Camera;
class Renderer;
class Light;
class SimulatedEffect;

class RenderSystem : public RuntimeService {
public:
    RenderSystem();
    ~RenderSystem() override;

    // The current runtime's render system (created on first use).
    static RenderSystem& Get();

    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() { return *backend_; }
    bool drawing = true;

    struct Environment {
        FrameLighting lighting;
        std::shared_ptr<Material> skybox;
    };
    Environment environment;
    // Gravity particles fall with (times their gravity modifier) in runtimes without a physics
    // world; with one, they use its gravity.
    Vector3 particleGravity = Vector3(0.0f, -9.81f, 0.0f);

    void SubmitOverlay(DrawList2D list, int order = 0);
    // The same for a list its owner keeps from frame to frame (an interface that did not change):
    // shared, not copied; it must stay unchanged until the frame is drawn.
    void SubmitOverlay(std::shared_ptr<const DrawList2D> list, int order = 0);
    // Drops the overlay lists submitted since the last frame was rendered.
    void ClearOverlays() { overlays_.clear(); }

    // What the hooks do; callable directly by tools that render outside the frame loop.
    void SimulateEffects(float deltaTime);
    void RenderFrame();

    // Reads the last rendered screen as RGBA8, bottom row first.
    bool ReadScreen(std::vector<uint8_t>& rgba, int& width, int& height);

    // Registry, kept by the components themselves (OnEnable / OnDisable).
    void Register(Camera* c);
    void Unregister(Camera* c);
    void Register(Renderer* r);
    void Unregister(Renderer* r);
    void Register(Light* l);
    void Unregister(Light* l);
    void Register(SimulatedEffect* e);
    void Unregister(SimulatedEffect* e);
    std::vector<Camera*> SortedCameras() const;
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    Light* mainLight() const { return lights_.empty() ? nullptr : lights_.front(); }

private:
    void RenderCamera(Camera& camera, const FrameLighting& lighting);

    std::unique_ptr<RenderBackend> backend_;
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<SimulatedEffect*> effects_;
    std::vector<std::pair<int, std::shared_ptr<const DrawList2D>>> overlays_;
    std::vector<DrawItem> items_;
    int lateHook_ = 0;
    int renderHook_ = 0;
};

}  // namespace engine
