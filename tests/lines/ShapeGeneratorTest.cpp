// The standard cross-sections and the shape the knife takes on each kind of rail.
#include <gtest/gtest.h>

#include "LineTestSupport.h"
#include "game/lines/DrawKnifeShapeSetter.h"
#include "game/lines/ShapeGenerator.h"

using namespace game;
using namespace linetest;

// Pins the exact start point and winding of the generated sections, not just their outline: the
// points listed here run clockwise with y up, so a generator that starts elsewhere or turns the
// other way fails even if it draws the same polygon. A star of 2 tips yields 4 points because a
// hollow follows each tip. GetTriangle takes the distance from centre to corner, so the default of
// 0.5 puts the lower corners at y = -0.25 and x = 0.5 * cos 30 = 0.433.
TEST(ShapeGeneratorTest, GeneratedPolygons) {
    struct Case {
        const char* name;
        std::vector<Vector2> got, expected;
    };
    std::vector<Case> cases{
        {"GetCircle(1, 4)", ShapeGenerator::GetCircle(1, 4), {{0, -1}, {-1, 0}, {0, 1}, {1, 0}}},
        {"GetStar(1, 0.5, 2)", ShapeGenerator::GetStar(1, 0.5f, 2), {{0, -1}, {-0.5f, 0}, {0, 1}, {0.5f, 0}}},
        {"GetEllipse(1, 0.5, 4)",
         ShapeGenerator::GetEllipse(1, 0.5f, 4),
         {{0, -0.5f}, {-1, 0}, {0, 0.5f}, {1, 0}}},
        {"GetTriangle()",
         ShapeGenerator::GetTriangle(),
         {{0.4330127f, -0.25f}, {-0.4330127f, -0.25f}, {0, 0.5f}}},
        {"GetTriangle(2)",
         ShapeGenerator::GetTriangle(2),
         {{0.8660254f, -0.5f}, {-0.8660254f, -0.5f}, {0, 1}}},
        {"GetRectangle()",
         ShapeGenerator::GetRectangle(),
         {{-0.5f, 0.25f}, {0.5f, 0.25f}, {0.5f, -0.25f}, {-0.5f, -0.25f}}},
        {"GetSquare()",
         ShapeGenerator::GetSquare(),
         {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}}},
        {"GetSquare(3)",
         ShapeGenerator::GetSquare(3),
         {{-1.5f, 1.5f}, {1.5f, 1.5f}, {1.5f, -1.5f}, {-1.5f, -1.5f}}},
    };
    for (const Case& c : cases) {
        // The sizes must match before the point loop, which indexes both vectors by the size of
        // got. A failed ASSERT leaves the whole test, so later cases are not run either.
        ASSERT_EQ(c.got.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < c.got.size(); ++i)
            ExpectVec(c.got[i], c.expected[i], std::string(c.name) + " point " + std::to_string(i));
    }
    // Default circle and star: radius 0.5, 12 points, first at the bottom; star hollows at 0.3.
    std::vector<Vector2> circle = ShapeGenerator::GetCircle(), star = ShapeGenerator::GetStar();
    ASSERT_EQ(circle.size(), 12u);
    ExpectVec(circle[0], {0, -0.5f}, "circle start");
    // Twelve points are 30 degrees apart, so index 3 is a quarter turn from the bottom; negative x
    // there shows the clockwise direction.
    ExpectVec(circle[3], {-0.5f, 0}, "circle quarter (clockwise)");
    ASSERT_EQ(star.size(), 12u);
    // Odd indices are hollows and even ones are tips.
    EXPECT_NEAR(star[1].magnitude(), 0.3f, 1e-6f);
    EXPECT_NEAR(star[2].magnitude(), 0.5f, 1e-6f);
    std::vector<Vector2> ingot = ShapeGenerator::GetIngot();
    ASSERT_EQ(ingot.size(), 12u);
    ExpectVec(ingot[0], {-0.86f, -0.45f}, "ingot first");
    ExpectVec(ingot[11], {-0.76f, -0.5f}, "ingot last");
}

// Fixes the point count for each named shape. NONE, AUTO, CROSS and HEART give an empty section,
// so callers have to cope with a result that has no points.
TEST(ShapeGeneratorTest, NamedShapes) {
    struct Case {
        Shape shape;
        size_t points;
    };
    for (const Case& c : std::vector<Case>{{Shape::NONE, 0},
                                           {Shape::AUTO, 0},
                                           {Shape::CIRCLE, 12},
                                           {Shape::ELLIPSE, 12},
                                           {Shape::SQUARE, 4},
                                           {Shape::RECTANGLE, 4},
                                           {Shape::TRIANGLE, 3},
                                           {Shape::STAR, 12},
                                           {Shape::CROSS, 0},
                                           {Shape::HEART, 0},
                                           {Shape::INGOT, 12}})
        EXPECT_EQ(ShapeGenerator::GetShape(c.shape).size(), c.points) << static_cast<int>(c.shape);
}

// ChooseKnifeShape returns whether it has a section to offer and fills the two output vectors only
// in that case. The fixed shapes are checked by point count and smooth group, then AUTO is checked
// against the rail's own data.
TEST(ShapeGeneratorTest, KnifeTakesTheRailsShape) {
    Runtime rt;
    LineMeshRenderer* rail = MakeLine({{0, 0, 0}, {0, 0, 1}});
    rail->shape = ShapeGenerator::GetTriangle();
    // The mixed groups tell AUTO apart from a plain TRIANGLE, whose groups come out as 0 for each
    // point.
    rail->smoothGroup = {2, 2, 0};
    struct Case {
        Shape shape;
        bool changes;
        size_t points;
        int group;  // every smooth group
    };
    // Round sections have 24 points here against the 12 that GetShape returns, and share group 1;
    // the angular ones keep their usual counts and use group 0.
    for (const Case& c : std::vector<Case>{{Shape::CIRCLE, true, 24, 1},
                                           {Shape::ELLIPSE, true, 24, 1},
                                           {Shape::SQUARE, true, 4, 0},
                                           {Shape::RECTANGLE, true, 4, 0},
                                           {Shape::TRIANGLE, true, 3, 0},
                                           {Shape::STAR, true, 12, 0},
                                           {Shape::NONE, false, 0, 0},
                                           {Shape::CROSS, false, 0, 0},
                                           {Shape::HEART, false, 0, 0},
                                           {Shape::INGOT, false, 0, 0}}) {
        // The outputs start with junk so that both outcomes show: a refusal must leave the single
        // point in place, and a success must replace it. Appending to it would give 25 points for
        // a circle instead of 24.
        std::vector<Vector2> section{{9, 9}};
        std::vector<int> groups{9};
        EXPECT_EQ(DrawKnifeShapeSetter::ChooseKnifeShape(c.shape, rail, section, groups), c.changes);
        if (!c.changes) {
            EXPECT_EQ(section.size(), 1u);  // untouched
            continue;
        }
        EXPECT_EQ(section.size(), c.points) << static_cast<int>(c.shape);
        // There must be exactly one group entry per section point.
        EXPECT_EQ(groups, std::vector<int>(c.points, c.group)) << static_cast<int>(c.shape);
    }
    std::vector<Vector2> section;
    std::vector<int> groups;
    // AUTO takes over the rail's section and smooth groups as they are.
    ASSERT_TRUE(DrawKnifeShapeSetter::ChooseKnifeShape(Shape::AUTO, rail, section, groups));
    EXPECT_EQ(section, rail->shape);
    EXPECT_EQ(groups, rail->smoothGroup);
    // With no rail there is nothing for AUTO to copy, so the call reports false.
    EXPECT_FALSE(DrawKnifeShapeSetter::ChooseKnifeShape(Shape::AUTO, nullptr, section, groups));
}
