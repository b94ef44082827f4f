// Digging a trunk ring by ring: the first cut through the front face, refused positions, the
// moving cut face and the carved rings left behind, rings passed within one frame, leaving past
// the end and through the surface, and linked trunks sharing one spiral holder.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "carving/CarvingScene.h"

using namespace game;
using namespace carvingtest;

namespace {

struct TrunkTest : CarvingSceneTest {};

TEST_F(TrunkTest, FirstDigEntersThroughTheFrontFace) {
    Trunk* trunk = Make();
    int changes = 0;
    Subscription s = trunk->OnChangeTrunkWhileDigging.Subscribe([&] { ++changes; });

    ASSERT_TRUE(trunk->Dig(Vector2(0.5f, 0.3f)));
    // The previous point is taken as (-1, 0.6): the path enters at (0, 0.6), so the front ring
    // takes the cut diameter and four rings are written at the knife.
    EXPECT_NEAR(trunk->previousPosition.x, -1.0f, 1e-6f);
    EXPECT_NEAR(trunk->previousPosition.y, 0.6f, 1e-6f);
    ExpectFloats(RingDistances(*trunk), {0.0f, 0.5f, 0.5f, 0.5f, 10.0f}, "ring z");
    ExpectFloats(RingScales(*trunk), {0.6f, 0.6f, 0.6f, 1.0f, 1.0f}, "ring diameters");
    EXPECT_EQ(trunk->lastPositionEdited, 3);
    EXPECT_TRUE(trunk->hasBeenDug);
    EXPECT_FLOAT_EQ(trunk->lenghtDug, 0.5f);

    ASSERT_TRUE(trunk->spiralsHolder);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(trunk->spiralsHolder->transform()->parent(), trunk->transform());
    ASSERT_EQ(trunk->spiralsHolder->spiralGroups.size(), 1u);
    EXPECT_NEAR(trunk->spiralsHolder->currentLenght(), 0.5f, 1e-5f);
    // The holder sits on the axis at the knife.
    ExpectVec(trunk->spiralsHolder->transform()->localPosition(), {0, 0, 0.5f});
}

TEST_F(TrunkTest, RefusedPositionsCarveNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        float x, r;
    };
    for (Case c : {Case{"wider than the trunk", 2.0f, 0.6f}, Case{"beyond the end", 10.5f, 0.3f},
                   Case{"before the start", -0.5f, 0.3f}, Case{"not a number", nan, 0.3f},
                   Case{"negative radius", 2.0f, -0.1f}}) {
        SCOPED_TRACE(c.what);
        Trunk* trunk = Make();
        EXPECT_FALSE(trunk->Dig(Vector2(c.x, c.r)));
        EXPECT_FALSE(trunk->hasBeenDug);
        EXPECT_EQ(trunk->lineMeshRenderer->count(), 2);
        EXPECT_FALSE(trunk->spiralsHolder);
    }
    // Wood is never dug twice: the same distance again, or behind the last dug point.
    Trunk* trunk = Make();
    ASSERT_TRUE(DigFrame(trunk, 2.0f, 0.3f));
    EXPECT_FALSE(DigFrame(trunk, 2.0f, 0.2f));
    EXPECT_FALSE(DigFrame(trunk, 1.0f, 0.2f));
}

TEST_F(TrunkTest, CutFaceFollowsTheKnifeAndLeavesCarvedRingsAtTheSpacing) {
    TrunkLayout layout;
    layout.resolution = 0.5f;  // a carved ring every 2 units
    Trunk* trunk = Make(layout);
    for (float x = 0.5f; x <= 5.01f; x += 0.5f)
        ASSERT_TRUE(DigFrame(trunk, x, 0.3f)) << x;

    // Entry ring, the cut behind the entry, carved rings left at 2.5 and 4.5 (each once the knife
    // was more than 2 beyond the last one), the moving cut-diameter ring and the full ring at the
    // knife, and the untouched end.
    ExpectFloats(RingDistances(*trunk), {0.0f, 0.5f, 2.5f, 4.5f, 5.0f, 5.0f, 10.0f}, "ring z", 1e-3f);
    ExpectFloats(RingScales(*trunk), {0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 1.0f, 1.0f}, "ring diameters");
    const LineMeshRenderer& line = *trunk->lineMeshRenderer;
    // The moving cut face: cut-diameter ring then full ring at the same place.
    EXPECT_EQ(trunk->lastPositionEdited, 5);
    EXPECT_NEAR(line.positions[5].distanceOnLine, 5.0f, 1e-3f);
    // Carved rings show the inside material.
    EXPECT_EQ(line.positions[2].materialIDs, trunk->TrunkMaterialsIds);
    EXPECT_NEAR(trunk->spiralsHolder->currentLenght(), 5.0f, 1e-4f);
    EXPECT_NEAR(CarvingStats::carvedLength, 5.0, 1e-4);
}

TEST_F(TrunkTest, RingsPassedInOneFrameTakeTheCutDiameterThere) {
    TrunkLayout layout;
    layout.rings = {0.0f, 2.0f, 4.0f, 10.0f};
    Trunk* trunk = Make(layout);
    ASSERT_TRUE(DigFrame(trunk, 0.5f, 0.3f));
    // One frame later the knife is at 5 with a tighter ring: both authored rings at 2 and 4
    // were passed. The one at 4 becomes a carved ring whose diameter is the cut's where it
    // lies, between 0.6 at 0.5 and 0.4 at 5.
    ASSERT_TRUE(DigFrame(trunk, 5.0f, 0.2f));
    ExpectFloats(RingDistances(*trunk), {0.0f, 0.5f, 0.5f, 4.0f, 5.0f, 5.0f, 10.0f}, "ring z", 1e-3f);
    const float at4 = 0.6f + (4.0f - 0.5f) / (5.0f - 0.5f) * (0.4f - 0.6f);
    ExpectFloats(RingScales(*trunk), {0.6f, 0.6f, 0.6f, at4, 0.4f, 1.0f, 1.0f}, "ring diameters");
    // The new cut-diameter ring shows the cut face's material.
    EXPECT_EQ(trunk->lineMeshRenderer->positions[4].materialIDs, std::vector<int>(12, 2));
}

TEST_F(TrunkTest, LeavingPastTheEndCutsToTheEndAndDropsTheMovingFace) {
    Trunk* trunk = Make();
    for (float x : {0.5f, 5.0f, 9.5f})
        ASSERT_TRUE(DigFrame(trunk, x, 0.3f));
    const int before = trunk->lineMeshRenderer->count();
    EXPECT_FALSE(DigFrame(trunk, 10.5f, 0.3f));
    EXPECT_EQ(trunk->lineMeshRenderer->count(), before - 1);
    // Every ring from the last carved one to the end now has the cut diameter.
    const std::vector<float> scales = RingScales(*trunk);
    EXPECT_NEAR(scales.back(), 0.6f, 1e-5f);
    EXPECT_NEAR(scales[scales.size() - 2], 0.6f, 1e-5f);
    // The spirals grew up to the end.
    EXPECT_NEAR(trunk->spiralsHolder->currentLenght(), 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(trunk->lenghtDug, 9.5f);
}

TEST_F(TrunkTest, LeavingThroughTheSurfaceKeepsTheLastCarve) {
    Trunk* trunk = Make();
    // Single precision: from a diameter of 0.30037 to 1.3978 the blended exit diameter comes out
    // a hair above S = 1 unless clamped.
    const float D1 = 0.300370008f, D2 = 1.39779997f;
    const float t = (1.0f - D1) / (D2 - D1);
    ASSERT_GT(D1 + t * (D2 - D1), 1.0f) << "the fixture no longer shows the rounding";

    ASSERT_TRUE(DigFrame(trunk, 2.0f, D1 / 2.0f));
    ASSERT_TRUE(DigFrame(trunk, 2.5f, D2 / 2.0f));
    // The cut ends where the path from (2, D1) to (2.5, D2) crosses the surface.
    EXPECT_FLOAT_EQ(trunk->positions.back().y, 1.0f);
    EXPECT_NEAR(trunk->positions.back().x, 2.0f + t * 0.5f, 1e-5f);
    // Still open: the cut has ended and nothing more is carved.
    EXPECT_FALSE(DigFrame(trunk, 3.0f, 0.6f));
}

TEST_F(TrunkTest, LinkedTrunksShareOneHolder) {
    TrunkLayout a, b, c;
    a.rings = {0.0f, 5.0f};
    b.rings = {0.0f, 5.0f};
    b.position = Vector3(0, 0, 5);
    c.rings = {0.0f, 5.0f};
    c.position = Vector3(0, 0, 10);
    c.diameter = 1.2f;  // another diameter: no link
    Trunk* first = Make(a, "A");
    Trunk* second = Make(b, "B");
    Trunk* third = Make(c, "C");
    int changes = 0;
    Subscriptions subs;
    for (Trunk* t : {first, second, third})
        subs += t->OnChangeTrunkWhileDigging.Subscribe([&] { ++changes; });

    ASSERT_TRUE(DigFrame(first, 1.0f, 0.3f));
    SpiralsHolder* holder = first->spiralsHolder.get();
    ASSERT_TRUE(holder);
    EXPECT_EQ(changes, 1);

    EXPECT_TRUE(Trunk::CanTheseTrunksBeLinked(first, second));
    ASSERT_TRUE(DigFrame(second, 0.5f, 0.3f));
    EXPECT_EQ(second->spiralsHolder.get(), holder);
    EXPECT_EQ(holder->transform()->parent(), second->transform());
    EXPECT_EQ(holder->trunk.get(), second);
    EXPECT_EQ(changes, 1);
    // The first trunk no longer moves the holder: it belongs to the second now.
    const float grown = holder->currentLenght();
    first->Dig(Vector2(2.0f, 0.3f));
    EXPECT_EQ(holder->transform()->parent(), second->transform());
    EXPECT_FLOAT_EQ(holder->currentLenght(), grown);

    EXPECT_FALSE(Trunk::CanTheseTrunksBeLinked(second, third));
    ASSERT_TRUE(DigFrame(third, 0.5f, 0.3f));
    EXPECT_NE(third->spiralsHolder.get(), holder);
    EXPECT_EQ(changes, 2);
}

TEST_F(TrunkTest, LinkingNeedsIdenticalTrunksThatMeet) {
    struct Case {
        const char* what;
        std::function<void(TrunkLayout&)> second;
        std::function<void(Trunk&)> edit;
        bool linked;
    };
    auto none = [](Trunk&) {};
    const std::vector<Case> cases = {
        {"identical, end to start", [](TrunkLayout&) {}, none, true},
        {"diameter within 0.01", [](TrunkLayout& s) { s.diameter = 1.008f; }, none, true},
        {"diameter off by 0.02", [](TrunkLayout& s) { s.diameter = 1.02f; }, none, false},
        {"a gap of 0.02", [](TrunkLayout& s) { s.position.z += 0.02f; }, none, false},
        {"turned by 0.5 degree", [](TrunkLayout& s) { s.rotation = Quaternion::Euler(0.5f, 0, 0); }, none,
         true},
        {"turned by 2 degrees", [](TrunkLayout& s) { s.rotation = Quaternion::Euler(2, 0, 0); }, none, false},
        {"other spiral range",
         [](TrunkLayout& s) {
             s.ranges = {{2, 8}};
         },
         none, false},
        {"other outline", [](TrunkLayout& s) { s.points = 10; }, none, false},
        {"other side material", [](TrunkLayout&) {}, [](Trunk& t) { t.SideMaterialId = 0; }, false},
        {"other inside material", [](TrunkLayout&) {}, [](Trunk& t) { t.TrunkMaterialsIds[4] = 0; }, false},
        {"other material", [](TrunkLayout&) {},
         [](Trunk& t) {
             auto* r = t.GetComponent<MeshRenderer>();
             auto list = r->sharedMaterials();
             list[0] = Material::Create("Lit", "other bark");
             r->SetSharedMaterials(list);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrunkLayout a, b;
        a.rings = b.rings = {0.0f, 5.0f};
        b.position = Vector3(0, 0, 5);
        c.second(b);
        if (b.points != 12) b.ranges = {{3, 7}};
        Trunk* first = MakeTrunk(materials, a, "A");
        Trunk* second = MakeTrunk(materials, b, "B");
        c.edit(*second);
        Frames(1);
        EXPECT_EQ(Trunk::CanTheseTrunksBeLinked(first, second), c.linked);
    }
    Trunk* alone = Make();
    EXPECT_FALSE(Trunk::CanTheseTrunksBeLinked(alone, alone));
    EXPECT_FALSE(Trunk::CanTheseTrunksBeLinked(alone, nullptr));
}

}  // namespace
