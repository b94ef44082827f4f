// What graphics draw: filled images (linear and radial), nine-slice panels, canvas-group alpha,
// mask clipping and hierarchy order in the canvas's draw list, in screen pixels.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/SpriteFactory.h"
#include "tests/ui/UiTestScene.h"

using namespace engine;
using engine::test::UiTestScene;

namespace {
float Cross(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Area covered by the draw list's triangles, and whether any triangle covers p.
struct Coverage {
    float area = 0;
    bool covers(Vector2 p) const {
        for (auto& t : tris) {
            float d0 = Cross(t[0], t[1], p), d1 = Cross(t[1], t[2], p), d2 = Cross(t[2], t[0], p);
            if ((d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0)) return true;
        }
        return false;
    }
    std::vector<std::array<Vector2, 3>> tris;
    bool allCounterClockwise = true;
};

Coverage Measure(const UiDrawList& list) {
    Coverage c;
    auto& v = list.vertices();
    auto& idx = list.indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        std::array<Vector2, 3> t = {v[idx[i]].position, v[idx[i + 1]].position, v[idx[i + 2]].position};
        float twice = Cross(t[0], t[1], t[2]);
        if (twice < -1e-3f) c.allCounterClockwise = false;
        c.area += std::fabs(twice) * 0.5f;
        c.tris.push_back(t);
    }
    return c;
}
}  // namespace

TEST(GraphicsTest, FilledImagesCoverTheirFillAmount) {
    using M = Image::FillMethod;
    struct Case {
        const char* name;
        M method;
        int origin;
        bool clockwise;
        float amount;
        Vector2 inside, outside;  // offsets from the image centre, in pixels (image 200 x 200)
    };
    const Case cases[] = {
        {"horizontal from the left", M::Horizontal, 0, true, 0.3f, {-80, 0}, {-30, 0}},
        {"horizontal from the right", M::Horizontal, 1, true, 0.3f, {80, 0}, {30, 0}},
        {"vertical from the top", M::Vertical, 1, true, 0.5f, {0, 50}, {0, -50}},
        {"radial 360 from the bottom, clockwise", M::Radial360, 0, true, 0.25f, {-50, -50}, {50, -50}},
        {"radial 360 from the bottom, counter-clockwise",
         M::Radial360,
         0,
         false,
         0.25f,
         {50, -50},
         {-50, -50}},
        {"radial 360 from the top, an eighth", M::Radial360, 2, true, 0.125f, {30, 80}, {-30, 80}},
        {"radial 360 full", M::Radial360, 0, true, 1.0f, {-99, 99}, {0, 101}},
        {"radial 180 from the bottom, half", M::Radial180, 0, true, 0.5f, {-50, 50}, {50, 50}},
        {"radial 90 from the bottom-left, half", M::Radial90, 0, true, 0.5f, {-50, 50}, {50, -50}},
        {"radial 90 from the top-right, half, counter-clockwise",
         M::Radial90,
         2,
         false,
         0.5f,
         {-50, 50},
         {50, -50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiTestScene scene;
        RectTransform* r = scene.Add("gauge", nullptr, {0, 0}, {200, 200});
        auto* image = r->gameObject()->AddComponent<Image>();
        image->type = Image::Type::Filled;
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->SetFillAmount(c.amount);
        scene.rt.Step(1.0 / 60);
        Coverage cov = Measure(scene.canvas->drawList());
        EXPECT_NEAR(cov.area, 40000.0f * c.amount, 1.0f);
        EXPECT_TRUE(cov.allCounterClockwise);
        Vector2 centre(540, 960);
        EXPECT_TRUE(cov.covers(centre + c.inside));
        EXPECT_FALSE(cov.covers(centre + c.outside));
    }
}

TEST(GraphicsTest, SlicedPanelsKeepTheirCorners) {
    UiTestScene scene;
    auto panel = SpriteFactory::RoundedRect(64, 64, 24);  // border 24 on every side
    RectTransform* r = scene.Add("panel", nullptr, {0, 0}, {300, 100});
    auto* image = r->gameObject()->AddComponent<Image>();
    image->sprite = panel;
    image->type = Image::Type::Sliced;
    scene.rt.Step(1.0 / 60);
    const auto& v = scene.canvas->drawList().vertices();
    ASSERT_EQ(v.size(), 36u);  // nine quads
    // The bottom-left quad is the sprite's corner at its own size.
    EXPECT_EQ(v[0].position, Vector2(390, 910));
    EXPECT_EQ(v[2].position, Vector2(414, 934));
    EXPECT_EQ(v[2].uv, Vector2(24.0f / 64, 24.0f / 64));
    // A rectangle smaller than both borders shares it out between them.
    r->SetSizeDelta({30, 100});
    scene.rt.Step(1.0 / 60);
    EXPECT_EQ(scene.canvas->drawList().vertices()[2].position, Vector2(540, 934));
    // The generated shape: opaque inside, clear outside the rounded corner, soft on the edge.
    const Bitmap& b = *panel->texture();
    EXPECT_EQ(b.GetPixel(32, 32).a, 255);
    EXPECT_EQ(b.GetPixel(0, 0).a, 0);
    EXPECT_GT(b.GetPixel(32, 0).a, 0);
}

TEST(GraphicsTest, DrawListFollowsHierarchyAlphaAndMasks) {
    UiTestScene scene({1080, 1920}, 0.5f);
    RectTransform* back = scene.Add("back", nullptr, {0, 0}, {400, 400});
    RectTransform* mask = scene.Add("mask", nullptr, {0, 0}, {200, 200});
    RectTransform* front = scene.Add("front", mask, {0, 0}, {100, 100});
    auto* backImage = back->gameObject()->AddComponent<Image>();
    backImage->SetColor(Color(1, 0, 0, 1));
    mask->gameObject()->AddComponent<RectMask2D>();
    auto* raw = front->gameObject()->AddComponent<RawImage>();
    raw->bitmap = SpriteFactory::Circle(16)->texture();
    auto* outer = mask->gameObject()->AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    auto* inner = front->gameObject()->AddComponent<CanvasGroup>();
    inner->alpha = 0.5f;
    scene.rt.Step(1.0 / 60);

    const UiDrawList& list = scene.canvas->drawList();
    ASSERT_EQ(list.commands().size(), 2u);
    // Back first, untextured (the shared white), unclipped, in pixels at scale 0.5.
    EXPECT_EQ(list.commands()[0].texture.bitmap, Bitmap::White().get());
    EXPECT_FALSE(list.commands()[0].clipped);
    EXPECT_EQ(list.vertices()[0].position, Vector2(440, 860));
    EXPECT_EQ(list.vertices()[0].color, Color32(255, 0, 0, 255));
    // Front over it: its own texture, alphas multiplied, clipped to the mask's pixels.
    const UiDrawCommand& f = list.commands()[1];
    EXPECT_EQ(f.texture.bitmap, raw->bitmap.get());
    EXPECT_TRUE(f.clipped);
    EXPECT_EQ(f.clip, Rect(490, 910, 100, 100));
    EXPECT_EQ(list.vertices()[4].color.a, 64);

    // Ignoring the parents' groups drops their alpha; a later sibling draws later.
    inner->ignoreParentGroups = true;
    back->SetAsLastSibling();
    scene.rt.Step(1.0 / 60);
    EXPECT_EQ(scene.canvas->drawList().commands()[0].texture.bitmap, raw->bitmap.get());
    EXPECT_EQ(scene.canvas->drawList().vertices()[0].color.a, 128);
}
