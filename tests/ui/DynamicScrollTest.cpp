// The recycling list: about two viewports of rows for any number of items, each row showing the
// item of its index wherever the list is scrolled (dragged, flung, moved to an index), elastic
// ends, small content coordinates, and both directions.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "game/ui/DynamicScroll.h"
#include "tests/ui/UiTestScene.h"

using namespace game;
using namespace game::dynamicscroll;

namespace {
constexpr Vector2 kCentre{540, 960};

class NumberRow : public ComponentT<NumberRow, DynamicScrollObject<int>> {
public:
    int shown = -1;
    void UpdateScrollObject(const int& item, int index) override {
        DynamicScrollObject<int>::UpdateScrollObject(item, index);
        shown = item;
    }
};

// A viewport of `view` (along the list; 400 across) at the screen centre, rows of `rowSize`.
struct ListScene : engine::test::UiTestScene {
    DynamicScrollRect* rect = nullptr;
    GameObject* prototype = nullptr;
    DynamicScroll<int, NumberRow> list;

    ListScene(bool vertical, float view, float rowSize) {
        RectTransform* viewport =
            Add("Scroll", nullptr, {0, 0}, vertical ? Vector2(400, view) : Vector2(view, 400));
        viewport->gameObject()->AddComponent<Image>();
        viewport->gameObject()->AddComponent<RectMask2D>();
        Add("Content", viewport, {0, 0}, {0, 0});
        viewport->gameObject()->SetActive(false);
        rect = viewport->gameObject()->AddComponent<DynamicScrollRect>();
        rect->vertical = vertical;
        rect->horizontal = !vertical;
        viewport->gameObject()->SetActive(true);  // finds its "Content"
        RectTransform* row =
            Add("Row", nullptr, {0, 0}, vertical ? Vector2(400, rowSize) : Vector2(rowSize, 400));
        row->gameObject()->AddComponent<Image>()->raycastTarget = false;
        row->gameObject()->SetActive(false);
        prototype = row->gameObject();
    }
    static std::vector<int> Items(int n) {
        std::vector<int> v(n);
        for (int i = 0; i < n; ++i)
            v[i] = 1000 + i;
        return v;
    }
    // Every row in use shows the item of its index, and the rows follow each other.
    void ExpectRowsConsistent() {
        std::vector<NumberRow*> rows = list.Active();
        ASSERT_FALSE(rows.empty());
        for (size_t k = 0; k < rows.size(); ++k) {
            EXPECT_EQ(rows[k]->shown, list.data()[rows[k]->CurrentIndex()]);
            if (k > 0) {
                EXPECT_EQ(rows[k]->CurrentIndex(), rows[k - 1]->CurrentIndex() + 1);
            }
        }
    }
    float Along(Vector2 v) const { return rect->vertical ? v.y : -v.x; }
    // Presses at the centre, moves by `by` over `steps` frames, and lets go.
    void Drag(Vector2 by, int steps) {
        auto& input = UiInput::Get();
        input.Press(kCentre);
        rt.Step(1.0 / 60);
        for (int i = 1; i <= steps; ++i) {
            input.Move(kCentre + by * (static_cast<float>(i) / steps));
            rt.Step(1.0 / 60);
        }
        input.Release();
        rt.Step(1.0 / 60);
    }
};
}  // namespace

TEST(DynamicScroll, KeepsAboutTwoViewportsOfRows) {
    ListScene scene(true, 500, 100);
    ASSERT_TRUE(scene.list.Initiate(scene.rect, ListScene::Items(1000), 0, scene.prototype));
    EXPECT_EQ(scene.list.objectPool.Count(), 9);  // 9 x 115 = 1035 first reaches 1000
    EXPECT_TRUE(scene.rect->enabled());
    scene.ExpectRowsConsistent();
    EXPECT_EQ(scene.list.Active().front()->CurrentIndex(), 0);

    ListScene shortList(true, 500, 100);
    ASSERT_TRUE(shortList.list.Initiate(shortList.rect, ListScene::Items(3), 0, shortList.prototype));
    EXPECT_EQ(shortList.list.objectPool.Count(), 3);
    EXPECT_FALSE(shortList.rect->enabled());  // shorter than the view: no scrolling
    EXPECT_EQ(shortList.rect->content->anchoredPosition(), Vector2(0, 0));
}

TEST(DynamicScroll, TenThousandItemsScrollWithBoundedRowsAndSmallCoordinates) {
    for (bool vertical : {true, false}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        ListScene scene(vertical, 600, 120);
        ASSERT_TRUE(scene.list.Initiate(scene.rect, ListScene::Items(10000), 0, scene.prototype));
        const int rows = scene.list.objectPool.Count();
        EXPECT_LE(rows, 11);
        // Far down the list in big moves, then back part of the way, each over a second.
        for (int target : {2500, 9000, 7000, 9500}) {
            ASSERT_TRUE(scene.list.MoveToIndex(target, 1.0f));
            for (int f = 0; f < 70; ++f) {
                scene.rt.Step(1.0 / 60);
                const float limit = DynamicScroll<int, NumberRow>::CONTENT_OFFSET_FIXER_LIMIT + 1;
                EXPECT_LE(std::fabs(scene.Along(scene.rect->content->anchoredPosition())), limit);
            }
            scene.ExpectRowsConsistent();
            EXPECT_LE(scene.list.objectPool.Count(), rows + 1);
            EXPECT_NEAR(scene.list.GetCentralizedObject()->CurrentIndex(), target, 1);
        }
        // The end holds: the last row stops `spacing` short of the view's end.
        scene.list.MoveToIndex(9999, 0.5f);
        scene.rt.Run(90);
        NumberRow* last = scene.list.GetHighest();
        EXPECT_EQ(last->CurrentIndex(), 9999);
        EXPECT_FALSE(scene.list.CanMove(vertical ? ScrollDirection::UP : ScrollDirection::RIGHT));
        scene.list.ForceMoveToIndex(5000);
        scene.rt.Run(2);
        // A slow drag across shifts: what the view shows moves with the finger, without a jump.
        // Where the view is along the whole list: a row's index times the row pitch, less how
        // far that row starts below (or right of) the view's start edge, measured on screen.
        auto& input = UiInput::Get();
        RectTransform* view = scene.rect->viewRect();
        auto listPosition = [&] {
            NumberRow* row = scene.list.GetLowest();
            Vector3 rowCorners[4], viewCorners[4];
            row->RowRect()->GetWorldCorners(rowCorners);
            view->GetWorldCorners(viewCorners);
            const float fromStart =
                vertical ? viewCorners[1].y - rowCorners[1].y : rowCorners[0].x - viewCorners[0].x;
            return row->CurrentIndex() * 135.0f - fromStart;
        };
        input.Press(kCentre);
        scene.rt.Step(1.0 / 60);
        const Vector2 step = vertical ? Vector2(0, 40) : Vector2(-40, 0);
        float previous = listPosition();
        int shifts = 0;
        float lastScroll = scene.Along(scene.rect->content->anchoredPosition());
        for (int i = 1; i <= 60; ++i) {
            input.Move(kCentre + step * static_cast<float>(i));
            scene.rt.Step(1.0 / 60);
            const float now = listPosition();
            EXPECT_NEAR(now - previous, 40.0f, 0.5f) << i;
            previous = now;
            const float scroll = scene.Along(scene.rect->content->anchoredPosition());
            if (std::fabs(scroll - lastScroll) > 500) ++shifts;
            lastScroll = scroll;
        }
        EXPECT_GE(shifts, 1);
        input.Release();
        scene.rt.Run(200);
        scene.ExpectRowsConsistent();
    }
}

TEST(DynamicScroll, DragRecyclesRowsAndTheEndsAreElastic) {
    ListScene scene(true, 500, 100);
    ASSERT_TRUE(scene.list.Initiate(scene.rect, ListScene::Items(40), 0, scene.prototype));
    int stops = 0, begins = 0, ends = 0;
    auto a = scene.rect->onStopMoving.Subscribe([&](const PointerEventData&) { ++stops; });
    auto b = scene.list.OnBeginDragEvent.Subscribe([&](const PointerEventData&) { ++begins; });
    auto c = scene.list.OnEndDragEvent.Subscribe([&](const PointerEventData&) { ++ends; });

    scene.Drag({0, 1500}, 30);  // up the list by 1500
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    scene.ExpectRowsConsistent();
    EXPECT_GT(scene.list.GetLowest()->CurrentIndex(), 8);
    scene.rt.Run(240);  // the fling dies down
    EXPECT_EQ(stops, 1);
    scene.ExpectRowsConsistent();

    // Past the start: the content follows less and less, then springs back to the limit.
    scene.list.ForceMoveToIndex(0);
    scene.rt.Run(5);
    scene.Drag({0, -800}, 20);
    const float pulled = scene.rect->content->anchoredPosition().y;
    EXPECT_LT(pulled, -20.0f);
    EXPECT_GT(pulled, -800.0f);
    EXPECT_FALSE(scene.list.CanMove(ScrollDirection::DOWN));
    scene.rt.Run(120);
    NumberRow* first = scene.list.GetLowest();
    EXPECT_EQ(first->CurrentIndex(), 0);
    // Its top edge back at `spacing` below the view's top.
    EXPECT_NEAR(-(first->RowRect()->anchoredPosition().y + scene.rect->content->anchoredPosition().y), 15.0f,
                1.0f);
}

TEST(DynamicScroll, MovesToAnIndexAndChangesItsList) {
    ListScene scene(true, 500, 100);
    ASSERT_TRUE(scene.list.Initiate(scene.rect, ListScene::Items(100), 0, scene.prototype));
    scene.list.ForceMoveToIndex(2);
    scene.rt.Step(1.0 / 60);
    ASSERT_EQ(scene.list.GetCentralizedObject()->CurrentIndex(), 2);
    ASSERT_TRUE(scene.list.MoveToIndex(5, std::nullopt, 0.1f));
    EXPECT_FLOAT_EQ(scene.list.moveDuration(), 0.3f);
    scene.rt.Run(25);
    EXPECT_EQ(scene.list.GetCentralizedObject()->CurrentIndex(), 5);
    {
        engine::LogCapture log;
        EXPECT_FALSE(scene.list.MoveToIndex(5));
        EXPECT_EQ(log.Errors().size(), 1u);
    }

    scene.list.ChangeList({7, 8, 9}, 0);
    EXPECT_EQ(scene.list.Active().size(), 3u);
    EXPECT_EQ(scene.list.Active().front()->shown, 7);
    EXPECT_FALSE(scene.rect->enabled());
    EXPECT_EQ(scene.rect->content->anchoredPosition(), Vector2(0, 0));
}

TEST(DynamicScroll, SetUpErrorsNameWhatIsMissingAndOneDirectionIsKept) {
    ListScene scene(true, 500, 100);
    engine::LogCapture log;
    DynamicScroll<int, NumberRow> noView, noRow;
    EXPECT_FALSE(noView.Initiate(nullptr, {1}, 0, scene.prototype));
    EXPECT_FALSE(noRow.Initiate(scene.rect, {1}, 0, nullptr));
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_NE(log.Errors()[0].find("scroll view"), std::string::npos);
    EXPECT_NE(log.Errors()[1].find("row template"), std::string::npos);

    scene.rect->horizontal = true;
    EXPECT_TRUE(scene.list.Initiate(scene.rect, ListScene::Items(50), 0, scene.prototype));
    EXPECT_EQ(log.Errors().size(), 3u);
    EXPECT_TRUE(scene.list.isVertical());
    EXPECT_FALSE(scene.rect->horizontal);
}
