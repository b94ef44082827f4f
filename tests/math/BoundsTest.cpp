/*
 * Checks boxes and rectangles against small hand-worked numbers, using ExpectNear for vectors. The
 * main difference to keep in mind is at the edges: a Bounds includes its faces, while a Rect
 * includes its minimum edges and leaves out its maximum ones. The growth checks run in sequence on
 * one box, so each expectation depends on the calls before it.
 */
#include <gtest/gtest.h>

#include "engine/math/Math.h"
#include "math/Expect.h"

using engine::Bounds;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using mathtest::ExpectNear;

TEST(Bounds, CentreSizeMinMax) {
    // The constructor takes the centre and the full size, while extents holds half the size;
    // mixing them up would double or halve the box.
    Bounds b(Vector3(1.0f, 2.0f, 3.0f), Vector3(2.0f, 4.0f, 6.0f));
    ExpectNear(b.extents, Vector3(1.0f, 2.0f, 3.0f));
    ExpectNear(b.min(), Vector3(0.0f, 0.0f, 0.0f));
    ExpectNear(b.max(), Vector3(2.0f, 4.0f, 6.0f));
    b.SetMinMax(Vector3(-1.0f, -1.0f, -1.0f), Vector3(3.0f, 1.0f, 1.0f));
    ExpectNear(b.center, Vector3(1.0f, 0.0f, 0.0f));
    ExpectNear(b.size(), Vector3(4.0f, 2.0f, 2.0f));
}

TEST(Bounds, GrowsToContain) {
    Bounds b(Vector3(1.0f, 2.0f, 3.0f), Vector3(2.0f, 4.0f, 6.0f));
    b.Encapsulate(Vector3(5.0f, -1.0f, 3.0f));
    ExpectNear(b.min(), Vector3(0.0f, -1.0f, 0.0f));
    ExpectNear(b.max(), Vector3(5.0f, 4.0f, 6.0f));
    // The added box spans -1 to 1 in x and y and 9 to 11 in z, so it moves only the x minimum and
    // the z maximum.
    b.Encapsulate(Bounds(Vector3(0.0f, 0.0f, 10.0f), Vector3(2.0f, 2.0f, 2.0f)));
    ExpectNear(b.min(), Vector3(-1.0f, -1.0f, 0.0f));
    ExpectNear(b.max(), Vector3(5.0f, 4.0f, 11.0f));
    // Expand adds to the total size, so an amount of 2 moves each face out by 1.
    b.Expand(2.0f);
    ExpectNear(b.min(), Vector3(-2.0f, -2.0f, -1.0f));
    ExpectNear(b.max(), Vector3(6.0f, 5.0f, 12.0f));
}

TEST(Bounds, PointAndBoxQueries) {
    Bounds b(Vector3::zero, Vector3(2.0f, 2.0f, 2.0f));
    struct Case {
        Vector3 p;
        bool inside;
        Vector3 closest;
        float sqrDistance;
    };
    // ClosestPoint clamps each axis on its own, and a point inside is its own closest point at
    // distance 0. For (4, 3, 0) the gaps are 3 and 2, giving 9 + 4 = 13.
    const Case cases[] = {
        {{0.5f, 0.5f, 0.5f}, true, {0.5f, 0.5f, 0.5f}, 0.0f},
        {{1.0f, 0.0f, -1.0f}, true, {1.0f, 0.0f, -1.0f}, 0.0f},
        {{4.0f, 0.0f, 0.0f}, false, {1.0f, 0.0f, 0.0f}, 9.0f},
        {{4.0f, 3.0f, 0.0f}, false, {1.0f, 1.0f, 0.0f}, 13.0f},
        {{-2.0f, -2.0f, -2.0f}, false, {-1.0f, -1.0f, -1.0f}, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y << "," << c.p.z);
        EXPECT_EQ(b.Contains(c.p), c.inside);
        ExpectNear(b.ClosestPoint(c.p), c.closest);
        EXPECT_FLOAT_EQ(b.SqrDistance(c.p), c.sqrDistance);
    }
    EXPECT_TRUE(b.Intersects(Bounds(Vector3(2.0f, 0.0f, 0.0f), Vector3(2.0f, 2.0f, 2.0f))));   // touching
    // The box here reaches y = 1 and the other one starts at 1.5; a gap on one axis is enough to
    // keep them apart, even though they touch in x.
    EXPECT_FALSE(b.Intersects(Bounds(Vector3(2.0f, 2.5f, 0.0f), Vector3(2.0f, 2.0f, 2.0f))));  // apart in y
    EXPECT_TRUE(b.Intersects(Bounds(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.5f, 0.5f, 0.5f))));   // inside
}

TEST(Rect, EdgesAndHalfOpenContains) {
    Rect r = Rect::MinMaxRect(1.0f, 2.0f, 4.0f, 6.0f);
    EXPECT_EQ(r.width, 3.0f);
    EXPECT_EQ(r.height, 4.0f);
    EXPECT_EQ(r.xMax(), 4.0f);
    EXPECT_EQ(r.yMin(), 2.0f);
    ExpectNear(r.center(), Vector2(2.5f, 4.0f));
    ExpectNear(r.position(), Vector2(1.0f, 2.0f));
    ExpectNear(r.size(), Vector2(3.0f, 4.0f));
    EXPECT_TRUE(r.Contains(Vector2(1.0f, 2.0f)));
    EXPECT_TRUE(r.Contains(Vector2(3.9f, 5.9f)));
    // Leaving out the maximum edges means rectangles laid side by side do not both claim a point
    // on their shared edge.
    EXPECT_FALSE(r.Contains(Vector2(4.0f, 3.0f)));
    EXPECT_FALSE(r.Contains(Vector2(2.0f, 6.0f)));
    EXPECT_FALSE(r.Contains(Vector2(0.9f, 3.0f)));
}
