#pragma once
// Fixture for tests that render offscreen and read pixels back: an offscreen GL ES 3 window,
// the GL backend installed in a fresh runtime, and a small screen. Skips (with the reason) only
// when no GL context can be made at all.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace engine {

class GlScene : public ::testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 64;

    void SetUp() override {
        Window::Settings ws;
        ws.width = kWidth;
        ws.height = kHeight;
        ws.offscreen = true;
        window_ = Window::Create(ws);
        if (!window_) GTEST_SKIP() << "no GL ES 3.0 context can be made: " << Window::lastError();
        auto backend = std::make_unique<GlBackend>(0);
        ASSERT_TRUE(backend->ok());
        backend_ = backend.get();
        RenderSystem::Get().SetBackend(std::move(backend));
        Input::System().SetScreenSizeSilently(kWidth, kHeight);
    }

    Camera* MakeCamera(Vector3 position, Vector3 target, Color clear) {
        GameObject* go = GameObject::Create("Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition(position);
        go->transform()->LookAt(target);
        auto* cam = go->AddComponent<Camera>();
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = clear;
        return cam;
    }

    GameObject* MakeMeshObject(std::shared_ptr<Mesh> mesh, std::vector<std::shared_ptr<Material>> materials,
                               Vector3 position) {
        GameObject* go = GameObject::Create(mesh->name());
        go->transform()->SetPosition(position);
        go->AddComponent<MeshFilter>()->SetMesh(std::move(mesh));
        go->AddComponent<MeshRenderer>()->SetSharedMaterials(std::move(materials));
        return go;
    }

    static std::shared_ptr<Material> Flat(Color c, const char* shader = "Unlit") {
        auto m = Material::Create(shader, "flat");
        m->SetColor(c);
        return m;
    }

    // Renders one frame and reads the screen back.
    void Render() {
        rt_.Step(1.0 / 60);
        ASSERT_TRUE(RenderSystem::Get().ReadScreen(pixels_, width_, height_));
    }

    Color32 Pixel(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
    }
    // The pixel a world point lands on, as the camera computes it.
    Color32 PixelAt(const Camera* cam, Vector3 world) const {
        Vector3 s = cam->WorldToScreenPoint(world);
        return Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    std::unique_ptr<Window> window_;  // outlives the runtime, whose backend needs its context
    Runtime rt_;
    GlBackend* backend_ = nullptr;
    std::vector<uint8_t> pixels_;
    int width_ = 0, height_ = 0;
};

inline void ExpectColor(Color32 actual, int r, int g, int b, int tolerance, const std::string& what) {
    EXPECT_NEAR(actual.r, r, tolerance) << what;
    EXPECT_NEAR(actual.g, g, tolerance) << what;
    EXPECT_NEAR(actual.b, b, tolerance) << what;
}

}  // namespace engine
