// The knife's ring: the opening geometry, what a redraw writes into the ring's renderer, the radius
// tweens with their floor, and shape morphs with their smooth connections.
#include <gtest/gtest.h>

#include <cmath>

#include "KnifeScene.h"
#include "game/lines/ShapeGenerator.h"

using namespace game;
using namespace knifetest;

namespace {

std::vector<Vector2> Ring24() {
    return MyLib::GetCirclePoints(1.0f, 24, -90.0f, true);
}

float SegmentAngle(Vector2 from, Vector2 to) {
    return Vector2::SignedAngle(from, to);
}

TEST(DrawKnifeOpening, A24PointRingOpenedByAHalf) {
    const std::vector<Vector2> P = Ring24();
    bool looping = true;
    const std::vector<Vector2> R = DrawKnife::OpenShape(P, 0.5f, looping);
    EXPECT_FALSE(looping);
    ASSERT_EQ(R.size(), 25u);

    // Walk the cut ring from its middle point: every segment keeps its length and turns by
    // 3.75 degrees more than its inner neighbour, starting at 3.75 next to the middle.
    std::vector<Vector2> Q = P;
    Q.push_back(P.front());
    std::vector<Vector2> expected(25);
    expected[12] = Q[12];
    for (int k = 12; k < 24; ++k)
        expected[k + 1] = expected[k] + Vector2::Rotate(Q[k + 1] - Q[k], 3.75f + 7.5f * (k - 12));
    for (int k = 11; k >= 0; --k)
        expected[k] = expected[k + 1] + Vector2::Rotate(Q[k] - Q[k + 1], -(3.75f + 7.5f * (11 - k)));
    for (int i = 0; i < 25; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(R[i].x, expected[i].x, 1e-4f);
        EXPECT_NEAR(R[i].y, expected[i].y, 1e-4f);
    }
    EXPECT_NEAR(R[12].x, P[12].x, 1e-6f);
    EXPECT_NEAR(R[12].y, P[12].y, 1e-6f);
    EXPECT_NEAR(SegmentAngle(Q[13] - Q[12], R[13] - R[12]), 3.75f, 1e-3f);
    EXPECT_NEAR(SegmentAngle(Q[11] - Q[12], R[11] - R[12]), -3.75f, 1e-3f);
    EXPECT_NEAR(SegmentAngle(Q[24] - Q[23], R[24] - R[23]), 86.25f, 1e-3f);
    EXPECT_NEAR(SegmentAngle(Q[0] - Q[1], R[0] - R[1]), -86.25f, 1e-3f);

    const std::vector<Vector2> same = DrawKnife::OpenShape(P, 0.0f, looping);
    EXPECT_TRUE(looping);
    EXPECT_EQ(same.size(), 24u);
}

struct DrawKnifeTest : KnifeSceneTest {
    KnifeParts parts;
    DrawKnifePhysics* knife = nullptr;
    LineMeshRenderer* ring = nullptr;
    void SetUp() override {
        KnifeSceneTest::SetUp();
        knife = MakeKnife({0, 0, 0}, &parts, Vector3::zero);
        ring = knife->lineMeshRenderer.get();
        Frames(30);  // the first-frame grow (0.5 s) has settled
    }
};

TEST_F(DrawKnifeTest, ARedrawWritesTheOpenedRingIntoTheRenderer) {
    std::vector<std::vector<Vector2>> updates;
    auto sub =
        knife->OnShapeUpdate.Subscribe([&](const std::vector<Vector2>& unit) { updates.push_back(unit); });
    knife->radius = 2;
    knife->Open(0.5f, 0.1f, Ease::Linear);
    EXPECT_TRUE(knife->isOpened);
    Frames(10);
    ASSERT_EQ(ring->count(), 25);
    EXPECT_FALSE(ring->loop);
    bool looping;
    std::vector<Vector2> scaled;
    for (Vector2 p : Ring24())
        scaled.push_back(p * 2.0f);
    const std::vector<Vector2> opened = DrawKnife::OpenShape(scaled, 0.5f, looping);
    for (int i = 0; i < 25; ++i)
        ExpectVec(ring->positions[i].position, Vector3(opened[i].x, 0, opened[i].y));
    ASSERT_FALSE(updates.empty());
    // Listeners get the unit outline: half the authored ring, unscaled and unopened.
    EXPECT_NEAR(updates.back()[0].y, -0.5f, 1e-5f);
    EXPECT_EQ(updates.back().size(), 24u);

    knife->Close(0.0f, 0.1f, Ease::Linear);
    Frames(10);
    EXPECT_EQ(ring->count(), 24);
    EXPECT_TRUE(ring->loop);
    EXPECT_FALSE(knife->isOpened);
    ExpectVec(ring->positions[0].position, Vector3(0, 0, -2));

    // Nothing changed: no redraw.
    const size_t seen = updates.size();
    Frames(3);
    EXPECT_EQ(updates.size(), seen);
}

TEST_F(DrawKnifeTest, ShrinkRunsTwoStagesAGrowReplacesItAndTheFloorHolds) {
    ASSERT_FLOAT_EQ(knife->radius, 1.0f);
    knife->Shrink();
    Frames(5);  // 0.1 s into the linear first stage
    EXPECT_NEAR(knife->radius, 0.75f, 0.011f);
    Frames(5);
    EXPECT_NEAR(knife->radius, 0.5f, 0.011f);
    Frames(50);  // 1 s into the 10 s out-quad stage toward 0.1
    const float t = 1.0f / 10.0f;
    EXPECT_NEAR(knife->radius, 0.5f + (0.1f - 0.5f) * (1 - (1 - t) * (1 - t)), 0.01f);
    knife->Grow();
    Frames(50);
    EXPECT_NEAR(knife->radius, 1.0f, 1e-3f);

    knife->radiusLimit = 0.6f;
    knife->Shrink();
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        ASSERT_GE(knife->radius, 0.6f);
    }
    EXPECT_FLOAT_EQ(knife->radius, 0.6f);
}

TEST_F(DrawKnifeTest, MorphingIntoASquareKeepsHardCornersAndOnlyReappliesOnCountChange) {
    knife->ChangeShape(ShapeGenerator::GetSquare(), std::vector<int>(4, 0), 0.1f, 0.0f, Ease::Linear);
    EXPECT_EQ(knife->smoothConnections(), std::vector<bool>(4, false));
    Frames(10);
    ASSERT_EQ(knife->movingShape()->size(), 4u);
    ASSERT_EQ(ring->count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ring->positions[i].smoothConnections, std::vector<bool>(ring->shape.size(), false));

    // Same count, other groups: the renderer's connections stay as they were.
    knife->ChangeShape(ShapeGenerator::GetSquare(), {1, 1, 1, 1}, 0.1f, 0.0f, Ease::Linear);
    EXPECT_EQ(knife->smoothConnections(), std::vector<bool>(4, true));
    Frames(10);
    EXPECT_EQ(ring->positions[0].smoothConnections, std::vector<bool>(ring->shape.size(), false));
}

}  // namespace
