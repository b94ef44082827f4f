// Scroll views: the content follows a drag, stretches like rubber past its bounds and springs
// back (or stops, or roams free), keeps its inertia, and lets a subclass replace the return.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "tests/ui/UiTestScene.h"

using namespace engine;
using engine::test::UiTestScene;

namespace {
constexpr Vector2 kCentre{540, 960};

// A 400 x 400 viewport over the screen centre with a list hanging from its top.
template <class Scroll = ScrollRect>
struct ListScene : UiTestScene {
    explicit ListScene(float contentHeight = 1000) {
        RectTransform* view = Add("viewport", nullptr, {0, 0}, {400, 400});
        view->gameObject()->AddComponent<Image>();
        view->gameObject()->AddComponent<RectMask2D>();
        content = Add("content", view, {0, 0}, {0, contentHeight}, {0, 1}, {1, 1}, {0.5f, 1});
        scroll = view->gameObject()->AddComponent<Scroll>();
        scroll->content = Ref<RectTransform>(content);
        scroll->horizontal = false;
        sub = scroll->onValueChanged.Subscribe([this](Vector2 v) { lastValue = v; });
        rt.Step(1.0 / 60);
    }
    // Presses at the centre and moves by `by` in equal steps, one frame each; keeps holding.
    void DragBy(Vector2 by, int steps) {
        auto& input = UiInput::Get();
        input.Press(kCentre);
        rt.Step(1.0 / 60);
        for (int i = 1; i <= steps; ++i) {
            input.Move(kCentre + by * (static_cast<float>(i) / steps));
            rt.Step(1.0 / 60);
        }
    }
    void Release() {
        UiInput::Get().Release();
        rt.Step(1.0 / 60);
    }
    float y() const { return content->anchoredPosition().y; }

    RectTransform* content;
    Scroll* scroll;
    Vector2 lastValue{-1, -1};
    Subscription sub;
};
}  // namespace

TEST(ScrollRectTest, ContentFollowsTheDragInsideItsBounds) {
    ListScene<> s;
    s.DragBy({0, 300}, 6);
    EXPECT_TRUE(s.scroll->dragging());
    EXPECT_NEAR(s.y(), 300, 1e-3f);
    // 300 of the 600 hidden units scrolled.
    EXPECT_NEAR(s.lastValue.y, 0.5f, 1e-5f);
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 0.5f, 1e-5f);
    s.Release();
    EXPECT_FALSE(s.scroll->dragging());

    // Normalized position 0 shows the list's end.
    s.scroll->StopMovement();
    s.scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(s.y(), 600, 1e-3f);
}

TEST(ScrollRectTest, PullPastTheTopByMovementType) {
    struct Case {
        ScrollRect::MovementType type;
        float whileDragged, oneFrameAfter, oneSecondAfter;
    };
    // Elastic: 100 pulled shows as 400 * (1 - 1 / (100 * 0.55 / 400 + 1)) = 48.3516; released,
    // the spring (smoothing time 0.1 s) takes it to -46.2020 in the first frame.
    const Case cases[] = {
        {ScrollRect::MovementType::Elastic, -48.3516f, -46.2020f, 0.0f},
        {ScrollRect::MovementType::Clamped, 0.0f, 0.0f, 0.0f},
        {ScrollRect::MovementType::Unrestricted, -100.0f, -100.0f, -100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        ListScene<> s;
        s.scroll->movementType = c.type;
        s.scroll->inertia = false;
        s.DragBy({0, -100}, 5);
        EXPECT_NEAR(s.y(), c.whileDragged, 1e-3f);
        s.Release();
        EXPECT_NEAR(s.y(), c.oneFrameAfter, 1e-3f);
        float previous = s.y();
        for (int i = 0; i < 59; ++i) {
            s.rt.Step(1.0 / 60);
            EXPECT_GE(s.y(), previous);  // never overshoots the top
            previous = s.y();
        }
        EXPECT_NEAR(s.y(), c.oneSecondAfter, 0.05f);  // speeds under 1 unit/s stop, so the tail creeps
    }
}

TEST(ScrollRectTest, InertiaDecaysByTheDecelerationRate) {
    ListScene<> s(20000);
    s.DragBy({0, 200}, 4);
    s.Release();
    float v0 = s.scroll->velocity().y;
    EXPECT_GT(v0, 1000.0f);
    float y0 = s.y();
    s.rt.Run(60);
    EXPECT_GT(s.y(), y0 + 100);
    EXPECT_NEAR(s.scroll->velocity().y / v0, 0.135f, 1e-3f);
    s.scroll->StopMovement();
    float stopped = s.y();
    s.rt.Run(5);
    EXPECT_EQ(s.y(), stopped);
}

namespace {
// Replaces the spring with an instant snap back, the way a list with its own limits does.
class SnapBack : public ComponentT<SnapBack, ScrollRect> {
public:
    Vector2 startSeen;
    void OnDrag(PointerEventData& data) override {
        ScrollRect::OnDrag(data);
        startSeen = contentStartPosition();
    }

protected:
    void StepMovement(float) override {
        if (dragging() || !content) return;
        SetContentAnchoredPosition(content->anchoredPosition() + CalculateOffset(Vector2::zero));
    }
};
}  // namespace

TEST(ScrollRectTest, SubclassReplacesTheElasticStep) {
    ListScene<SnapBack> s;
    s.DragBy({0, -100}, 5);
    EXPECT_NEAR(s.y(), -48.3516f, 1e-3f);
    EXPECT_EQ(s.scroll->startSeen, Vector2::zero);
    s.Release();
    EXPECT_NEAR(s.y(), 0.0f, 1e-4f);
}
