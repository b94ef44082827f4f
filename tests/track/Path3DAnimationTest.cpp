// The chain's animations on the virtual clock: sections fly in from above while growing and call
// back when full size, removed sections fall away and call back right before they are destroyed,
// a removal during an insertion cancels the insertion's callback, and only sections whose target
// changed glide. Frames are 1/60 s, so the 1 s defaults take exactly 60 frames.
#include <gtest/gtest.h>

#include "TrackFixture.h"
#include "engine/tween/TweenManager.h"

using namespace tracktest;

namespace {

// Inserts and removes sections on a chain, steps the clock frame by frame and checks where the
// transforms are, which of them are being tweened and when callbacks fire. The chain's element
// list changes at once, while the objects catch up over the following frames: a removed section is
// gone from the count but lives until its fall ends. Tests that need a settled chain therefore run
// 61 frames first, one more than an animation takes.
class Path3DAnimationTest : public ::testing::Test {
protected:
    // Declared before the chain because members are initialised in this order, and the chain's
    // object is created in the running scene.
    engine::Runtime rt;
    Path3D* chain = MakeChain();

    void Frames(int n) { rt.Run(n); }
    bool Gliding(int index) const { return engine::IsTweening(chain->path[index]->transform.get()); }
};

TEST_F(Path3DAnimationTest, InsertionFliesInGrowsAndCallsBackAfterItsDuration) {
    int called = 0;
    Section* s = Put(*chain, Straight("A", 0, 10), 0, false, [&] { ++called; });
    Transform* t = s->transform();
    // Starts 20 above its target, at zero scale.
    ExpectNear(t->localPosition(), {0, 20, 0});
    ExpectNear(t->localScale(), {0, 0, 0});
    Frames(30);
    EXPECT_GT(t->localPosition().y, 0.0f);
    EXPECT_LT(t->localPosition().y, 20.0f);
    EXPECT_GT(t->localScale().x, 0.0f);
    // This makes 59 frames in all, one short of the duration, so the callback must still be
    // waiting.
    Frames(29);
    EXPECT_EQ(called, 0);
    Frames(1);
    EXPECT_EQ(called, 1);
    ExpectNear(t->localPosition(), {0, 0, 0});
    ExpectNear(t->localScale(), {1, 1, 1});
    Frames(60);
    EXPECT_EQ(called, 1);
}

TEST_F(Path3DAnimationTest, RemovalFallsAwayAndCallsBackJustBeforeDestruction) {
    Section* s = Put(*chain, Straight("A", 0, 10), 0);
    Frames(61);
    // The reference turns false once the object is destroyed, which lets the callback and the
    // checks below ask whether it is still alive.
    Ref<GameObject> object = s->gameObject();
    int called = 0;
    bool aliveInCallback = false;
    chain->RemoveAt(0, [&] {
        ++called;
        aliveInCallback = static_cast<bool>(object);
    });
    EXPECT_EQ(chain->count(), 0);
    Frames(59);
    EXPECT_EQ(called, 0);
    ASSERT_TRUE(object);
    EXPECT_LT(object->transform()->localPosition().y, 0.0f);
    Frames(1);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(aliveInCallback);
    EXPECT_FALSE(object);
}

TEST_F(Path3DAnimationTest, RemovalDuringInsertionCancelsTheInsertionCallback) {
    int inserted = 0, removed = 0;
    Put(*chain, Straight("A", 0, 10), 0, false, [&] { ++inserted; });
    Frames(30);
    chain->RemoveAt(0, [&] { ++removed; });
    // The insertion had 30 frames left and the fall takes 60, so 120 frames would expose an
    // insertion callback that had survived.
    Frames(120);
    EXPECT_EQ(inserted, 0);
    EXPECT_EQ(removed, 1);
}

struct GlideCase {
    int removeIndex;
    std::vector<bool> gliding;  // per remaining element, right after the removal
    std::vector<float> targetZ;
};

class Path3DGlideTest : public ::testing::TestWithParam<GlideCase> {
protected:
    engine::Runtime rt;
};

TEST_P(Path3DGlideTest, OnlySectionsWhoseTargetChangedGlide) {
    const GlideCase& gc = GetParam();
    Path3D* chain = MakeChain();
    Put(*chain, Straight("A", 0, 10), 0);
    Put(*chain, Straight("B", 0, 10), 1);
    // C starts at -2, so meeting B's end at 20 puts its root at 22.
    Put(*chain, Straight("C", -2, 4), 2);
    rt.Run(61);
    chain->RemoveAt(gc.removeIndex);
    // Checked before any further frame, so a glide must already have begun inside RemoveAt.
    for (size_t i = 0; i < gc.gliding.size(); ++i)
        EXPECT_EQ(engine::IsTweening(chain->path[i]->transform.get()), gc.gliding[i]) << "element " << i;
    rt.Run(61);
    for (size_t i = 0; i < gc.targetZ.size(); ++i)
        ExpectNear(chain->path[i]->transform->localPosition(), {0, 0, gc.targetZ[i]});
}

// Without A, B keeps its target of 10 and nothing moves. Without B, C must start at A's end, 10 -
// (-2) = 12, so it alone glides.
INSTANTIATE_TEST_SUITE_P(Removal, Path3DGlideTest,
                         ::testing::Values(GlideCase{0, {false, false}, {10, 22}},
                                           GlideCase{1, {false, true}, {0, 12}}));

TEST_F(Path3DAnimationTest, BackwardInsertionMovesNothingElse) {
    Put(*chain, Straight("A", 0, 10), 0);
    Put(*chain, Straight("B", 0, 10), 1);
    Frames(61);
    Put(*chain, Straight("D", 0, 6), 0, true);
    // Element 0 is D itself, still flying in; A and B now sit at 1 and 2.
    EXPECT_TRUE(Gliding(0));
    EXPECT_FALSE(Gliding(1));
    EXPECT_FALSE(Gliding(2));
    Frames(61);
    // D's end at 6 has to meet A's start at 0, which puts its root at -6.
    ExpectNear(chain->path[0]->transform->localPosition(), {0, 0, -6});
}

TEST_F(Path3DAnimationTest, RemoveAllCallsBackOnceWhenTheFrontSectionHasGone) {
    Put(*chain, Straight("A", 0, 10), 0);
    Put(*chain, Straight("B", 0, 10), 1);
    Put(*chain, Straight("C", 0, 10), 2);
    Frames(61);
    int called = 0;
    chain->RemoveAll([&] { ++called; });
    EXPECT_EQ(chain->count(), 0);
    Frames(61);
    EXPECT_EQ(called, 1);
    // Falling sections remain children of the chain until destroyed, so zero shows that all three
    // are gone, not just the one that triggered the callback.
    EXPECT_EQ(chain->transform()->childCount(), 0);
}

}  // namespace
