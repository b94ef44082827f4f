// A knife riding the rail that carries a trunk: the rail digs every frame with the knife's ring,
// the knife hears the digging and the new holder, the shaving grows along the cut, breaks by its
// length limit, and the rest breaks off when the knife leaves the trunk's end; an open ring cuts
// nothing.
#include <gtest/gtest.h>

#include "carving/CarvingScene.h"

using namespace game;
using namespace carvingtest;

namespace {

struct RailCarvingTest : CarvingSceneTest {
    DrawKnifePhysics* knife = nullptr;
    // A knife of ring radius `radius` on the trunk's rail at its start, moving at 6 units/s.
    void Ride(Trunk* trunk, float radius) {
        knife =
            knifetest::MakeKnife<DrawKnifePhysics>(Vector3(0, 0, -0.2f), nullptr, Vector3::zero,
                                                   [radius](DrawKnifePhysics& k) { k.radiusGrow = radius; });
        Frames(1);
        knife->rb->SetVelocity(Vector3(0, 0, 6));
        ASSERT_TRUE(trunk->GetComponent<RidableLine>()->Enter(knife));
    }
};

TEST_F(RailCarvingTest, RidingATrunkCarvesItAndBreaksTheShavingsAtItsEnd) {
    TrunkLayout layout;
    layout.rings = {0.0f, 6.0f};
    Trunk* trunk = Make(layout);
    trunk->spiralLenghtMax1 = trunk->spiralLenghtMax2 = 4.0f;
    auto* rail = trunk->GetComponent<RidableLine>();
    Ride(trunk, 0.35f);

    int digStarts = 0, trunkChanges = 0, breaks = 0;
    size_t brokenAtEnd = 0;
    Subscriptions subs;
    subs += knife->onStartDigging.Subscribe([&] { ++digStarts; });
    subs += knife->onChangeTrunkWhileDigging.Subscribe([&] { ++trunkChanges; });
    subs += rail->OnBreakSpirals.Subscribe([&](const std::vector<BrokenSpiral*>& broken) {
        ++breaks;
        for (BrokenSpiral* b : broken)
            if (b) ++brokenAtEnd;
    });
    Frames(25);  // 0.5 s: inside the trunk, before the length limit
    EXPECT_TRUE(rail->isDigging);
    EXPECT_TRUE(knife->isDigging);
    EXPECT_EQ(digStarts, 1);
    EXPECT_EQ(trunkChanges, 1);
    // Behind the knife the tube has the ring's diameter.
    EXPECT_NEAR(trunk->lineMeshRenderer->positions[1].scale.x, 0.7f, 1e-4f);
    EXPECT_NEAR(trunk->spiralsHolder->currentLenght(), trunk->lastPosition.x, 0.05f);

    Frames(55);  // past the end
    EXPECT_FALSE(rail->isDigging);
    // One shaving broke at 4 units by its length; the rest broke off at the end.
    EXPECT_EQ(brokenAtEnd, 1u);
    EXPECT_GE(breaks, 1);
    EXPECT_EQ(CarvingStats::brokenSpirals, 2);
    EXPECT_NEAR(CarvingStats::carvedLength, 6.0, 0.05);
    EXPECT_FLOAT_EQ(trunk->spiralsHolder->currentLenght(), 0.0f);
}

TEST_F(RailCarvingTest, AnOpenRingCutsNothing) {
    Trunk* trunk = Make();
    Ride(trunk, 1.0f);  // wider than the trunk
    Frames(30);
    EXPECT_FALSE(trunk->hasBeenDug);
    EXPECT_FALSE(trunk->spiralsHolder);
    EXPECT_FALSE(knife->isDigging);
}

}  // namespace
