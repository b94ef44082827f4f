// The look of carving, rendered offscreen: a trunk of the game's template carved for five units
// with its shaving curled at the cut. The bark reads dark brown, the carved surface and the
// shaving light wood (warm, not grey). Set KNIFE_CARVING_LOOK=file.png to keep the picture.
#include <gtest/gtest.h>

#include <cstdlib>

#include "carving/CarvingScene.h"
#include "engine/assets/Instantiate.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Light.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"

using namespace game;
using namespace carvingtest;

namespace {

constexpr int kSize = 512;

struct CarvingLookTest : ::testing::Test {
    std::unique_ptr<Window> window;  // outlives the runtime, whose backend needs its context
    std::unique_ptr<Runtime> rt;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    Camera* camera = nullptr;

    void SetUp() override {
        Window::Settings ws;
        ws.width = ws.height = kSize;
        ws.offscreen = true;
        window = Window::Create(ws);
        if (!window) GTEST_SKIP() << "no GL ES 3.0 context can be made: " << Window::lastError();
        rt = std::make_unique<Runtime>();
        auto backend = std::make_unique<GlBackend>(0);
        ASSERT_TRUE(backend->ok());
        RenderSystem::Get().SetBackend(std::move(backend));
        Input::System().SetScreenSizeSilently(kSize, kSize);
        Time::SetFixedDeltaTime(1.0f / 60.0f);
    }
    void TearDown() override {
        rt.reset();
        window.reset();
    }
    void Frame() { rt->Step(1.0 / 60); }
    // Warmth of a pixel: red over blue. Wood is warm; grey is 0.
    Color32 At(Vector3 world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        const int x = std::clamp(static_cast<int>(s.x), 0, width - 1);
        const int y = std::clamp(static_cast<int>(s.y), 0, height - 1);
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
};

TEST_F(CarvingLookTest, BarkOutsideLightWoodOnTheCutAndTheShaving) {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles(Vector3(50, -40, 0));
    sun->AddComponent<Light>();
    GameObject* go = Instantiate(Assets::Load<Template>("carving/tpl_trunk_round"));
    ASSERT_TRUE(go);
    auto* trunk = go->GetComponent<Trunk>();
    GameObject* eye = GameObject::Create("Camera");
    eye->transform()->SetPosition(Vector3(3.0f, 2.2f, 2.5f));
    eye->transform()->LookAt(Vector3(0, 0.9f, 4.6f));
    camera = eye->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.55f, 0.75f, 0.95f, 1);
    Frame();

    // The knife closes to 0.5 on a trunk of 1.5 and carves five units.
    for (float x = 0.1f; x <= 5.0f; x += 0.1f) {
        trunk->Dig(Vector2(x, 0.5f));
        Frame();
    }
    Frame();
    ASSERT_TRUE(RenderSystem::Get().ReadScreen(pixels, width, height));
    if (const char* keep = std::getenv("KNIFE_CARVING_LOOK")) Screenshot::Save(keep);

    const Color32 bark = At(Vector3(0.3f, 0.72f, 7.5f));
    const Color32 carved = At(Vector3(0.3f, 0.48f, 2.0f));
    auto warmWood = [&](Color32 c) { return c.r > 150 && c.r > c.b + 50 && c.r > bark.r + 40; };
    SCOPED_TRACE(::testing::Message()
                 << "bark " << int(bark.r) << "," << int(bark.g) << "," << int(bark.b) << " carved "
                 << int(carved.r) << "," << int(carved.g) << "," << int(carved.b));
    EXPECT_LT(bark.r, 140);
    EXPECT_GT(bark.r, bark.b + 15);
    EXPECT_TRUE(warmWood(carved));
    // The shaving: over the screen box of its mesh, light wood dominates.
    const LineMeshRenderer* shaving = trunk->spiralsHolder->spiralGroups[0].spiral->lineMeshRenderer.get();
    ASSERT_TRUE(shaving && shaving->mesh);
    const Bounds box = shaving->mesh->bounds();
    Vector3 lo(1e9f, 1e9f, 0), hi(-1e9f, -1e9f, 0);
    const Vector3 size = box.size();
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f}) {
                const Vector3 w = shaving->transform()->TransformPoint(
                    box.center + Vector3(x * size.x, y * size.y, z * size.z));
                const Vector3 p = camera->WorldToScreenPoint(w);
                lo = Vector3::Min(lo, p);
                hi = Vector3::Max(hi, p);
            }
    int wood = 0, samples = 0;
    for (int y = std::max(0, int(lo.y)); y < std::min(height, int(hi.y)); y += 2)
        for (int x = std::max(0, int(lo.x)); x < std::min(width, int(hi.x)); x += 2, ++samples) {
            const size_t i = (static_cast<size_t>(y) * width + x) * 4;
            if (warmWood({pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]})) ++wood;
        }
    ASSERT_GT(samples, 100);
    EXPECT_GT(wood, samples / 5) << wood << " of " << samples;
}

}  // namespace

namespace {

// Mean colour step between two rows (or columns) of a texture.
float Step(const Texture2D& t, bool rows, int a, int b) {
    float sum = 0.0f;
    const int n = rows ? t.width() : t.height();
    for (int k = 0; k < n; ++k) {
        const Color p = rows ? t.GetPixel(k, a) : t.GetPixel(a, k);
        const Color q = rows ? t.GetPixel(k, b) : t.GetPixel(b, k);
        sum += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b);
    }
    return sum / n;
}

TEST(CarvingTextures, BarkAndWoodTileAroundAndAlongTheTrunk) {
    // A trunk repeats its textures every unit along and once around: the wrap must not show.
    ProceduralTextures::WoodSettings s;
    s.width = 256;
    s.height = 64;
    for (const auto& t : {ProceduralTextures::Wood(s), ProceduralTextures::Bark(s)}) {
        SCOPED_TRACE(t->name());
        const int w = t->width(), h = t->height();
        float along = 0.0f, around = 0.0f;
        for (int k = 1; k < h; ++k)
            along += Step(*t, true, k - 1, k) / (h - 1);
        for (int k = 1; k < w; ++k)
            around += Step(*t, false, k - 1, k) / (w - 1);
        EXPECT_LT(Step(*t, true, h - 1, 0), 3.0f * along);
        EXPECT_LT(Step(*t, false, w - 1, 0), 3.0f * around);
    }
}

}  // namespace
