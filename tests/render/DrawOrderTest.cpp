// What the render system decides to draw, checked through the null backend (no GPU): culling by
// layer, view and enabled state, and the order of opaque and transparent draws.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {

// Builds small scenes, steps a runtime and reads from NullBackend what was drawn. The render
// system owns the backend through a unique_ptr, while the test keeps a raw pointer to inspect it,
// valid only as long as that backend stays installed. This helper names the mesh as well as the
// object, because the recorded draws are told apart by mesh name.
MeshRenderer* Quad(const char* name, Vector3 position, std::shared_ptr<Material> m) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto mesh = Primitives::Quad();
    mesh->SetName(name);
    go->AddComponent<MeshFilter>()->SetMesh(mesh);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(std::move(m));
    return r;
}

TEST(DrawOrder, OpaqueFirstThenTransparentFarToNearAndCulled) {
    Runtime rt;
    auto* backend = new NullBackend();
    RenderSystem::Get().SetBackend(std::unique_ptr<RenderBackend>(backend));
    GameObject::Create("cam")->AddComponent<Camera>();  // at the origin, looking down +z
    auto glass = Material::Create("Transparent");
    auto solid = Material::Create("Lit");
    // Created out of depth order, so only sorting can give the expected result: glass at 3, 9 and
    // 5 has to come out as 9, 5, 3. The solid quad at 6 goes first although it is nearer than the
    // far glass.
    Quad("near glass", {0, 0, 3}, glass);
    Quad("far glass", {0, 0, 9}, glass);
    Quad("solid", {0, 0, 6}, solid);
    Quad("mid glass", {0, 0, 5}, glass);
    Quad("behind the camera", {0, 0, -5}, solid);
    // This quad and the disabled one stand at depth 4, well in view, so only the layer or the
    // enabled state can keep them out.
    Quad("hidden layer", {0, 0, 4}, solid)->gameObject()->SetLayer(Layers::NameToLayer("Hidden"));
    Quad("disabled", {0, 0, 4}, solid)->SetEnabled(false);
    Camera* cam = Camera::allCameras()[0];
    // The mask has one bit per layer; clearing this one leaves the other layers visible.
    cam->cullingMask &= ~(1u << Layers::NameToLayer("Hidden"));
    rt.Step(1.0 / 60);

    std::vector<std::string> drawn;
    for (const auto& r : backend->lastFrame())
        drawn.push_back(r.mesh->name());
    EXPECT_EQ(drawn, (std::vector<std::string>{"solid", "far glass", "mid glass", "near glass"}));
}

TEST(DrawOrder, HeadlessRunsDrawNothingButStillClearTheOverlay) {
    Runtime rt;
    auto* backend = new NullBackend();
    RenderSystem& rs = RenderSystem::Get();
    rs.SetBackend(std::unique_ptr<RenderBackend>(backend));
    rs.drawing = false;
    GameObject::Create("cam")->AddComponent<Camera>();
    Quad("q", {0, 0, 3}, Material::Create("Lit"));
    DrawList2D list;
    list.AddQuad(Rect(0, 0, 10, 10), Rect(0, 0, 1, 1), Color::white);
    // Submitted for a frame that is not drawn, so the step has to discard it rather than keep it
    // for the next frame.
    rs.SubmitOverlay(list);
    rt.Step(1.0 / 60);
    EXPECT_TRUE(backend->lastFrame().empty());
    // Drawing the same scene now shows that the flag, not the scene, left the previous frame
    // empty.
    rs.drawing = true;
    rt.Step(1.0 / 60);
    EXPECT_EQ(backend->lastFrame().size(), 1u);
    EXPECT_EQ(backend->stats().overlayDraws, 0) << "a list from a frame that was not drawn came back";
}

}  // namespace
