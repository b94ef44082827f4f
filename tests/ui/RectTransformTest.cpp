// Rectangle placement against the parent: anchors, pivot, size delta, the order in which a pose
// is written field by field, reparenting, and the canvas that maps canvas units to pixels.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/ui/UiTestScene.h"

using namespace engine;
using engine::test::UiTestScene;

namespace {
void ExpectNear(Vector2 a, Vector2 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}
void ExpectCorners(RectTransform* rt, Vector2 bl, Vector2 tr) {
    Vector3 c[4];
    rt->GetWorldCorners(c);
    ExpectNear({c[0].x, c[0].y}, bl);
    ExpectNear({c[2].x, c[2].y}, tr);
}
}  // namespace

TEST(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangle) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect rect;
        Vector2 localPosition;
    };
    // Parent: 400 x 200 centred on its pivot, so its rectangle is (-200, -100) .. (200, 100).
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {100, 50},
         {-50, -25, 100, 50},
         {10, 20}},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -40},
         {-190, -80, 380, 160},
         {0, 0}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {15, -5}, {100, 50}, {0, -50, 100, 50}, {-185, 95}},
        {"partial stretch, pivot bottom-right",
         {0.25f, 0},
         {0.75f, 0.5f},
         {1, 0},
         {0, 0},
         {10, 10},
         {-210, 0, 210, 110},
         {100, -100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiTestScene scene;
        RectTransform* parent = scene.Add("parent", nullptr, {0, 0}, {400, 200});
        RectTransform* child =
            scene.Add("child", parent, c.anchoredPosition, c.sizeDelta, c.anchorMin, c.anchorMax, c.pivot);
        Rect r = child->rect();
        EXPECT_NEAR(r.x, c.rect.x, 1e-4f);
        EXPECT_NEAR(r.y, c.rect.y, 1e-4f);
        EXPECT_NEAR(r.width, c.rect.width, 1e-4f);
        EXPECT_NEAR(r.height, c.rect.height, 1e-4f);
        ExpectNear({child->localPosition().x, child->localPosition().y}, c.localPosition);
        // The canvas is 1080 x 1920 at scale 1 with the parent in its middle.
        ExpectCorners(child, Vector2(540, 960) + c.localPosition + r.min(),
                      Vector2(540, 960) + c.localPosition + r.max());
    }
}

TEST(RectTransformTest, FieldWritesApplyInTheOrderWritten) {
    UiTestScene scene;
    RectTransform* parent = scene.Add("parent", nullptr, {0, 0}, {400, 200});

    // Later anchor writes keep the anchored position, so they move what a local position put.
    RectTransform* a = scene.Add("a", parent, {0, 0}, {100, 100});
    a->SetLocalPosition({50, 0, 3});
    a->SetAnchorMin({1, 0.5f});
    a->SetAnchorMax({1, 0.5f});
    ExpectNear(a->anchoredPosition(), {50, 0});
    EXPECT_NEAR(a->localPosition().x, 250, 1e-4f);
    EXPECT_NEAR(a->localPosition().z, 3, 1e-6f);

    // Written the other way round, the local position wins.
    RectTransform* b = scene.Add("b", parent, {0, 0}, {100, 100});
    b->SetAnchorMin({1, 0.5f});
    b->SetAnchorMax({1, 0.5f});
    b->SetLocalPosition({50, 0, 0});
    ExpectNear(b->anchoredPosition(), {-150, 0});

    // A later pivot write keeps the pivot on its anchor and moves the rectangle around it.
    RectTransform* c = scene.Add("c", parent, {0, 0}, {100, 100});
    c->SetPivot({0, 0});
    ExpectCorners(c, {540, 960}, {640, 1060});

    // A pose pulled field by field and pushed back in the same order lands exactly where the
    // source is: local position, anchor min, anchor max, pivot, anchored position, size delta,
    // local rotation, local scale.
    RectTransform* src = scene.Add("src", parent, {30, -40}, {120, 60}, {0, 1}, {0.5f, 1}, {0.2f, 0.8f});
    src->SetLocalRotation(Quaternion::Euler(0, 0, 30));
    src->SetLocalScale({2, 1, 1});
    RectTransform* dst = scene.Add("dst", parent, {-70, 15}, {10, 300}, {0, 0}, {1, 1}, {1, 1});
    dst->SetLocalPosition(src->localPosition());
    dst->SetAnchorMin(src->anchorMin());
    dst->SetAnchorMax(src->anchorMax());
    dst->SetPivot(src->pivot());
    dst->SetAnchoredPosition(src->anchoredPosition());
    dst->SetSizeDelta(src->sizeDelta());
    dst->SetLocalRotation(src->localRotation());
    dst->SetLocalScale(src->localScale());
    Vector3 want[4], got[4];
    src->GetWorldCorners(want);
    dst->GetWorldCorners(got);
    for (int i = 0; i < 4; ++i)
        ExpectNear({got[i].x, got[i].y}, {want[i].x, want[i].y});
    // Source: width 400 * 0.5 + 120 = 320, anchor reference (-200 + 200 * 0.2, 100) + (30, -40).
    ExpectNear({src->localPosition().x, src->localPosition().y}, {-130, 60});
}

TEST(RectTransformTest, ChildrenFollowTheirParentAndReparenting) {
    UiTestScene scene;
    RectTransform* parent = scene.Add("parent", nullptr, {0, 0}, {400, 200});
    RectTransform* fill = scene.Add("fill", parent, {0, 0}, {-20, -20}, {0, 0}, {1, 1});
    RectTransform* right = scene.Add("right", parent, {-10, 0}, {50, 50}, {1, 0.5f}, {1, 0.5f}, {1, 0.5f});
    parent->SetSizeDelta({600, 300});
    EXPECT_NEAR(fill->rect().width, 580, 1e-4f);
    EXPECT_NEAR(fill->rect().height, 280, 1e-4f);
    EXPECT_NEAR(right->localPosition().x, 290, 1e-4f);
    ExpectCorners(right, {540 + 240, 960 - 25}, {540 + 290, 960 + 25});

    // Keeping the world pose recomputes the anchored position; keeping the local pose keeps the
    // rectangle values and follows the new parent's anchors.
    RectTransform* other = scene.Add("other", nullptr, {100, 100}, {200, 200});
    right->SetParent(other, true);
    ExpectCorners(right, {540 + 240, 960 - 25}, {540 + 290, 960 + 25});
    ExpectNear(right->anchoredPosition(), {(540 + 290) - (540 + 100 + 100), 960 - (960 + 100)});
    fill->SetParent(other, false);
    EXPECT_NEAR(fill->rect().width, 180, 1e-4f);
    ExpectCorners(fill, {540 + 10, 960 + 10}, {540 + 190, 960 + 190});
}

TEST(RectTransformTest, CopiesAndTemplatesArePlacedByTheirRectangleFields) {
    UiTestScene scene;
    RectTransform* parent = scene.Add("parent", nullptr, {0, 0}, {400, 200});
    RectTransform* made;
    {
        // What the template loader does: fields first, then the authored pose.
        ConstructionScope scope;
        auto authored = std::make_unique<RectTransform>();
        authored->SetAnchorMin({1, 1});
        authored->SetAnchorMax({1, 1});
        authored->SetAnchoredPosition({-30, -20});
        GameObject* go = GameObject::CreateWithTransform("badge", std::move(authored), parent);
        made = static_cast<RectTransform*>(go->transform());
        made->SetLocalPositionAndRotation({0, 0, 4}, Quaternion::identity);
        scope.SetRoot(go);
    }
    ExpectNear(made->anchoredPosition(), {-30, -20});
    EXPECT_NEAR(made->localPosition().x, 170, 1e-4f);
    EXPECT_NEAR(made->localPosition().z, 4, 1e-6f);
    // Outside construction a local position moves it again.
    made->SetLocalPosition({0, 0, 4});
    ExpectNear(made->anchoredPosition(), {-200, -100});
}

TEST(RectTransformTest, CanvasScalesFromTheReferenceResolution) {
    struct Case {
        Vector2 screen;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{540, 960}, 0.0f, 0.5f},
        {{1080, 2400}, 0.0f, 1.0f},
        {{1080, 2400}, 1.0f, 1.25f},
        {{1080, 2400}, 0.5f, 1.118034f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.y + c.match);
        UiTestScene scene(c.screen);
        scene.canvas->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
        scene.canvas->matchWidthOrHeight = c.match;
        scene.canvas->ApplyScreen(c.screen);
        EXPECT_NEAR(scene.canvas->scaleFactor(), c.scale, 1e-5f);
        // A badge 10 units in from the top-right corner sits 10 * scale pixels in.
        RectTransform* badge = scene.Add("badge", nullptr, {-10, -10}, {100, 40}, {1, 1}, {1, 1}, {1, 1});
        ExpectCorners(badge, {c.screen.x - 110 * c.scale, c.screen.y - 50 * c.scale},
                      {c.screen.x - 10 * c.scale, c.screen.y - 10 * c.scale});
    }
}

TEST(RectTransformTest, ResolutionChangeReachesTheCanvas) {
    UiTestScene scene({1080, 1920});
    scene.canvas->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
    RectTransform* bar = scene.Add("bar", nullptr, {0, 0}, {0, 100}, {0, 0}, {1, 0}, {0.5f, 0});
    std::vector<Vector2> seen;
    Subscription sub = UiInput::Get().resolutionChanged.Subscribe([&](Vector2 s) { seen.push_back(s); });
    // A window resize (or a phone turned) arrives through the input module.
    Input::System().QueueDeviceEvent(InputEvent::Resize(1920, 1080));
    scene.rt.Step(1.0 / 60);
    Input::System().QueueDeviceEvent(InputEvent::Resize(1920, 1080));  // unchanged: no second event
    scene.rt.Step(1.0 / 60);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(scene.canvas->scaleFactor(), 1920.0f / 1080.0f, 1e-5f);
    ExpectCorners(bar, {0, 0}, {1920, 100 * 1920.0f / 1080.0f});
}

TEST(RectTransformTest, ScreenPointToLocalPoint) {
    UiTestScene scene({540, 960}, 0.5f);
    RectTransform* panel = scene.Add("panel", nullptr, {100, 0}, {200, 100});
    panel->SetLocalEulerAngles({0, 0, 90});
    struct Case {
        Vector2 screen, local;
        bool inside;
    };
    // Panel centre at pixel (270 + 50, 480); turned a quarter, local +x points up the screen and
    // one unit is half a pixel.
    const Case cases[] = {
        {{320, 480}, {0, 0}, true},
        {{320, 529}, {98, 0}, true},
        {{300, 480}, {0, 40}, true},
        {{320, 540}, {120, 0}, false},
    };
    for (const Case& c : cases) {
        Vector2 local;
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, c.screen, local));
        ExpectNear(local, c.local);
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(panel, c.screen), c.inside);
    }
    // Edge-on to the screen: no point of the screen lies on it.
    panel->SetLocalEulerAngles({0, 90, 0});
    Vector2 local(7, 7);
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, {320, 480}, local));
    ExpectNear(local, {7, 7});
}
