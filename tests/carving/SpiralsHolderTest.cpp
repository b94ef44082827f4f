// The holder: spiral cross-sections cut from the trunk's outline with their side materials, the
// texture mapping that continues the trunk's, the curl radius laws, the thickness pull, the
// haptic tick after a break and under fever, a wrong range, and the tilt from the finger.
#include <gtest/gtest.h>

#include "carving/CarvingScene.h"
#include "engine/core/Log.h"
#include "game/carving/SpiralsTilter.h"

using namespace game;
using namespace carvingtest;

namespace {

struct SpiralsHolderTest : CarvingSceneTest {
    Trunk* trunk = nullptr;
    SpiralsHolder* holder = nullptr;
    // A trunk of diameter 1 whose holder exists (made by a first dig) with no spirals yet.
    void Holder(std::vector<SpiralIndexRange> ranges = {}) {
        TrunkLayout layout;
        layout.ranges = {};
        trunk = Make(layout);
        trunk->spiralsIndexs = {};
        ASSERT_TRUE(DigFrame(trunk, 0.5f, 0.3f));
        holder = trunk->spiralsHolder.get();
        ASSERT_TRUE(holder);
        holder->CreateSpirals(ranges);
    }
};

TEST_F(SpiralsHolderTest, SpiralCrossSectionIsTheStripOfTheTrunkOutline) {
    Holder({{2, 4}});
    ASSERT_EQ(holder->spiralGroups.size(), 1u);
    const SpiralsHolder::SpiralGroup& group = holder->spiralGroups[0];
    // Outer side 2, 3, 4, 5 then inner side 5, 4, 3, 2.
    ASSERT_EQ(group.shape.size(), 8u);
    const int order[] = {2, 3, 4, 5, 5, 4, 3, 2};
    const Transform* spiral = group.spiral->transform();
    for (int u = 0; u < 8; ++u) {
        SCOPED_TRACE(u);
        // Back in the trunk's frame (scale 1) each point is the trunk's outline point.
        const Vector3 p = spiral->localPosition() +
                          spiral->localRotation() * Vector3(group.shape[u].x, group.shape[u].y, 0);
        ExpectVec(p, Vector3(holder->trunkShape[order[u]].x, holder->trunkShape[order[u]].y, 0), 1e-5f);
    }
    // The strip's chord lies along x in the spiral's frame.
    EXPECT_NEAR(group.shape[0].y, group.shape[3].y, 1e-5f);
    // The last point of each half takes the side material; the outer side the trunk's outside, the
    // inner side the spiral ids.
    EXPECT_EQ(group.line->materialIDs, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 1}));
    trunk->SideMaterialId = 2;
    holder->CreateSpirals({{2, 4}});
    EXPECT_EQ(holder->spiralGroups[1].line->materialIDs, (std::vector<int>{0, 0, 0, 2, 1, 1, 1, 2}));
}

TEST_F(SpiralsHolderTest, WrongRangeMakesNoSpiral) {
    Holder();
    LogCapture log;
    for (SpiralIndexRange r : {SpiralIndexRange(-1, 3), SpiralIndexRange(3, 12)})
        EXPECT_EQ(holder->CreateSpiral(r.startIndex, r.endIndex, 0.0f), nullptr);
    EXPECT_TRUE(log.Contains("Wrong Spiral Indexs"));
    EXPECT_TRUE(holder->spiralGroups.empty());
}

TEST_F(SpiralsHolderTest, TextureMappingCarriesTheTrunkRegionOverToTheStrip) {
    Holder();
    // One material all round: the strip 3..9 covers half the perimeter and starts a quarter in.
    const std::vector<int> one(12, 0);
    for (const UVsOption& o :
         {holder->StartOption(one, 3, 8, 0.0f, false), holder->EndOption(one, 3, 8, 0.0f, false)}) {
        EXPECT_NEAR(o.tilling.x, 0.5f, 1e-5f);
        EXPECT_NEAR(o.offset.x, 0.5f, 1e-5f);
    }
    // Two materials, half each: the strip 1..4 lies in the first region, which starts at point 0.
    std::vector<int> two(12, 0);
    std::fill(two.begin() + 6, two.end(), 1);
    for (const UVsOption& o :
         {holder->StartOption(two, 1, 3, 2.0f, false), holder->EndOption(two, 1, 3, 2.0f, false)}) {
        EXPECT_NEAR(o.tilling.x, 0.5f, 1e-5f);
        EXPECT_NEAR(o.offset.x, 1.0f / 3.0f, 1e-5f);
        EXPECT_NEAR(o.offset.y, 2.0f, 1e-6f);
        // Mapped as the trunk maps it: U of points 1 and 4 in a region of six edges.
        EXPECT_NEAR((0.0f + o.offset.x) * o.tilling.x, 1.0f / 6.0f, 1e-5f);
        EXPECT_NEAR((1.0f + o.offset.x) * o.tilling.x, 4.0f / 6.0f, 1e-5f);
    }
    const UVsOption inverted = holder->StartOption(two, 1, 3, 0.0f, true);
    EXPECT_NEAR(inverted.tilling.x, -0.5f, 1e-5f);
    EXPECT_NEAR(inverted.offset.x, (3.0f - 1.0f) / 3.0f, 1e-5f);
}

TEST_F(SpiralsHolderTest, CurlRadiusFollowsTheTrunkLaw) {
    struct Case {
        const char* what;
        Trunk::RadiusMode mode;
        float A, B, C;
        float grownBefore, step, thickness, radius;
    };
    for (Case c : {Case{"thickness", Trunk::RadiusMode::THICKNESS, 1, 0.25f, 0.25f, 0, 1, 0.5f, 0.625f},
                   Case{"length", Trunk::RadiusMode::LENGHT, 0, 0.1f, 0.5f, 2, 1, 0.3f, 0.8f}}) {
        SCOPED_TRACE(c.what);
        Holder({{3, 8}});
        trunk->X = c.mode;
        trunk->A = c.A;
        trunk->B = c.B;
        trunk->C = c.C;
        Spiral* spiral = holder->spiralGroups[0].spiral.get();
        if (c.grownBefore > 0) holder->FormSpirals(c.grownBefore, c.thickness, 0.0f);
        holder->FormSpirals(c.step, c.thickness, 0.0f);
        EXPECT_NEAR(spiral->previousRadius, c.radius, 1e-5f);
    }
}

TEST_F(SpiralsHolderTest, ThicknessPullsTheInnerSideTowardTheAxis) {
    Holder({{3, 8}});
    const SpiralsHolder::SpiralGroup& group = holder->spiralGroups[0];
    const size_t h = group.shape.size() / 2;
    struct Case {
        float thickness;
        float pull;  // share of the way to the axis
    };
    for (Case c : {Case{0.0f, 0.0f}, Case{0.5f, 0.5f}, Case{1.0f, 1.0f}}) {
        SCOPED_TRACE(c.thickness);
        holder->FormSpirals(0.2f, c.thickness, 0.0f);
        const std::vector<Vector2>& ring = group.spiral->lineMeshRenderer->positions.back().shape2D;
        for (size_t k = 0; k < h; ++k) {
            EXPECT_NEAR(ring[k].x, group.shape[k].x, 1e-5f);  // the outer side stays
            const Vector2 expected = Vector2::Lerp(group.shape[h + k], group.center, c.pull);
            EXPECT_NEAR(ring[h + k].x, expected.x, 1e-5f);
            EXPECT_NEAR(ring[h + k].y, expected.y, 1e-5f);
        }
    }
}

TEST_F(SpiralsHolderTest, HapticTickComesAtOnceAfterABreakAndNeverUnderFever) {
    Holder({{3, 8}});
    holder->FormSpirals(1.0f, 0.4f, 0.0f);
    holder->BreakSpirals();
    EXPECT_EQ(holder->hapticLenght, std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(holder->speedFactor, 1.0f);
    holder->FormSpirals(0.1f, 0.4f, 0.0f);
    EXPECT_FLOAT_EQ(holder->hapticLenght, 0.0f);  // the tick, at once

    RemoteConfigLoader::GameplayConfig.Fever = true;
    holder->BreakSpirals();
    holder->FormSpirals(0.1f, 0.4f, 0.0f);
    EXPECT_EQ(holder->hapticLenght, std::numeric_limits<float>::infinity());
}

TEST_F(SpiralsHolderTest, BreakSpiralsReturnsOneEntryPerSpiral) {
    Holder({{3, 8}, {9, 11}});
    holder->FormSpirals(2.0f, 0.4f, 0.0f);
    Frames(1);
    holder->spiralGroups[1].spiral->lineMeshRenderer->ClearLine();  // too short to break
    const std::vector<BrokenSpiral*> broken = holder->BreakSpirals();
    ASSERT_EQ(broken.size(), 2u);
    EXPECT_TRUE(broken[0]);
    EXPECT_FALSE(broken[1]);
    EXPECT_FLOAT_EQ(holder->currentLenght(), 0.0f);
}

TEST_F(SpiralsHolderTest, SlidingWhileDiggingTiltsTheSpirals) {
    RemoteConfigLoader::GameplayConfig.TiltSpirals = true;
    Holder({{3, 8}});
    auto* tilter = trunk->gameObject()->AddComponent<SpiralsTilter>();
    Frames(1);
    ASSERT_TRUE(tilter->isInit);
    tilter->OnSlide(Vector2(0, 0), true);
    tilter->OnKnifeStartDigging();
    tilter->OnSlide(Vector2(-0.1f, 0), true);
    EXPECT_NEAR(holder->targetTilt, 23.5f, 1e-4f);
    Frames(100);
    EXPECT_NEAR(holder->smoothTilt, 23.5f, 1e-2f);
    EXPECT_NEAR(holder->twister->localEulerAngles().z, 23.5f, 1e-2f);
    // A dig starting with the finger already off centre makes that position neutral.
    tilter->OnKnifeStartDigging();
    EXPECT_FLOAT_EQ(holder->smoothTilt, 0.0f);
    tilter->OnSlide(Vector2(-0.1f, 0), true);
    EXPECT_NEAR(holder->targetTilt, 0.0f, 1e-5f);

    RemoteConfigLoader::GameplayConfig.TiltSpirals = false;
    Ref<SpiralsTilter> off = trunk->gameObject()->AddComponent<SpiralsTilter>();
    Frames(1);
    EXPECT_FALSE(off);
}

}  // namespace
