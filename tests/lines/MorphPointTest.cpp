// Morphing a closed outline into one with more or fewer points: matching in order around the
// outline, new points born on the old edges, dying points that leave the list when they arrive.
#include <gtest/gtest.h>

#include "LineTestSupport.h"
#include "game/lines/MorphPointArray.h"
#include "game/lines/ShapeGenerator.h"

using namespace game;
using namespace linetest;

namespace {

std::vector<Vector3> Outline(const std::vector<Vector2>& shape) {
    std::vector<Vector3> out;
    for (Vector2 p : shape)
        out.emplace_back(p.x, p.y, 0.0f);
    return out;
}

std::shared_ptr<MorphPointList> Points(const std::vector<Vector3>& outline) {
    auto list = std::make_shared<MorphPointList>();
    for (Vector3 p : outline)
        list->push_back(MorphPoint::Create(p));
    return list;
}

// The point at each position equals target[(first + k) mod m]: the outline in its order.
void ExpectOutline(const MorphPointList& list, const std::vector<Vector3>& target, int first) {
    ASSERT_EQ(list.size(), target.size());
    for (size_t k = 0; k < list.size(); ++k) {
        ExpectVec(list[k]->value, target[(first + k) % target.size()], "point " + std::to_string(k));
        EXPECT_FALSE(list[k]->isMoving);
    }
}

bool OnSquareEdge(Vector3 p) {
    const float e = 1e-5f;
    bool onX = std::fabs(std::fabs(p.x) - 0.5f) < e && std::fabs(p.y) <= 0.5f + e;
    bool onY = std::fabs(std::fabs(p.y) - 0.5f) < e && std::fabs(p.x) <= 0.5f + e;
    return onX || onY;
}

}  // namespace

TEST(MorphPointTest, SquareGrowsIntoACircleAndShrinksBack) {
    Runtime rt;
    const std::vector<Vector3> square = Outline(ShapeGenerator::GetSquare());
    const std::vector<Vector3> circle = Outline(ShapeGenerator::GetCircle(0.5f, 24));
    auto list = Points(square);

    MorphPointArray::MorphTo(list, circle, 0.5f, 0.0f, Ease::OutExpo);
    // 20 new points, born on the square's edges; all 24 on their way.
    ASSERT_EQ(list->size(), 24u);
    for (const auto& p : *list) {
        EXPECT_TRUE(OnSquareEdge(p->value)) << p->value.x << ", " << p->value.y;
        EXPECT_TRUE(p->isMoving);
    }
    // The square's corners went to 4 circle points in order around the outline, each the nearest
    // one after the previous: (-0.5, 0.5) is nearest to circle point 9 (at 135 degrees; the circle
    // starts at the bottom and runs clockwise), and the others follow a quarter turn apart.
    std::vector<int> matched = MorphPointArray::Match(square, circle);
    EXPECT_EQ(matched, (std::vector<int>{9, 15, 21, 3}));
    rt.Run(60);
    ExpectOutline(*list, circle, 9);

    // Back to the square: 4 points stay and go to the corners, 20 slide onto the edges and die.
    MorphPointArray::MorphTo(list, square, 0.5f, 0.0f, Ease::Linear);
    ASSERT_EQ(list->size(), 24u);
    int dying = 0;
    for (const auto& p : *list)
        dying += p->isDying ? 1 : 0;
    EXPECT_EQ(dying, 20);
    rt.Run(60);
    ExpectOutline(*list, square, 0);
}

TEST(MorphPointTest, AnEarlierDyingPointIsKeptByANewMorph) {
    Runtime rt;
    const std::vector<Vector3> square = Outline(ShapeGenerator::GetSquare());
    const std::vector<Vector3> triangle = Outline(ShapeGenerator::GetTriangle());
    auto list = Points(square);
    MorphPointArray::MorphTo(list, triangle, 1.0f, 0.0f, Ease::Linear);
    rt.Run(10);  // the surplus point is still on its way
    ASSERT_EQ(list->size(), 4u);
    MorphPointArray::MorphTo(list, square, 0.2f, 0.0f, Ease::Linear);
    rt.Run(90);
    // The new morph matched it as an ordinary point: it stays, still marked dying.
    ASSERT_EQ(list->size(), 4u);
    int dying = 0;
    for (const auto& p : *list)
        dying += p->isDying ? 1 : 0;
    EXPECT_EQ(dying, 1);
}

TEST(MorphPointTest, DroppedListAndPointsAreSafe) {
    Runtime rt;
    auto list = Points(Outline(ShapeGenerator::GetCircle(0.5f, 12)));
    MorphPointArray::MorphTo(list, Outline(ShapeGenerator::GetSquare()), 0.5f, 0.0f, Ease::Linear);
    list.reset();  // the knife went away mid-morph
    rt.Run(60);    // the dying points' completions find no list and do nothing
    SUCCEED();
}
