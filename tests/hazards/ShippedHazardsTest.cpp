// Hazards in the shipped game: level 2 brings the saw blades over its second trunk. A player who
// holds through them dies at the first blade; one who opens the ring while passing them rides on.
// Level 3's wall falls to the shaving thrown off the trunk before it and pays its coins.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "flow/TempSaves.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/economy/FeverV2.h"
#include "game/flow/GameBoot.h"
#include "game/hazards/HazardQuery.h"
#include "game/hazards/HazardStats.h"
#include "game/knife/DrawKnifeWhorlix.h"
#include "game/knife/KnifeRunStats.h"
#include "game/knife/PressScript.h"
#include "publisher/PublisherFixture.h"

using namespace game;

namespace {

struct ShippedHazardsTest : PublisherFixture {
    flowtest::TempSaves saves;
    void SetUp() override {
        PublisherFixture::SetUp();
        RemoteConfigLoader::ResetRecords();
        Configure(Settings());
        OfflinePublisher::Get().AnswerConsent(true);
        HazardStats::Reset();
    }
    void TearDown() override {
        engine::Input::UseScript(nullptr);
        RemoteConfigLoader::ResetRecords();
        PublisherFixture::TearDown();
    }
    // Plays `level` with a tap and then `presses` (seconds after the run could start), for
    // `seconds` of the run.
    void Play(int level, std::vector<Press> presses, double seconds) {
        Prefs::SetInt("levelNumber", level);
        ASSERT_TRUE(StartGame());
        presses.insert(presses.begin(), Press{0.0, 0.1});
        PressScript::Install(presses);
        auto* script = Runtime::Current().FindObjectsOfType<PressScript>().front();
        const double until = Time::unscaledTimeAsDouble() + 15;
        while (!script->scheduled() && Time::unscaledTimeAsDouble() < until)
            rt.Step(1.0 / 60);
        ASSERT_TRUE(script->scheduled());
        // A fever filled on the first trunk would carry the knife through the hazards
        // invulnerable; these runs are about the hazards themselves.
        for (FeverV2* fever : Runtime::Current().FindObjectsOfType<FeverV2>())
            Destroy(fever->gameObject());
        const double zero = script->readyAt();
        while (Time::unscaledTimeAsDouble() - zero < seconds) {
            rt.Step(1.0 / 60);
            // What the bot sees: a blade within reach ahead while the knife rides the blade trunk.
            HazardHit hit;
            if (HazardQuery::NearestKillerAhead(8.0f, hit, HazardQuery::kReleaseKinds)) ++bladesSeen;
        }
    }
    int deaths() const { return KnifeRunStats::instance ? KnifeRunStats::instance->deaths : 0; }
    int bladesSeen = 0;
};

TEST_F(ShippedHazardsTest, HoldingThroughTheBladesDiesAtTheFirstOne) {
    Play(2, {{2.0, 10.0}}, 10.5);
    EXPECT_EQ(deaths(), 1);
    DrawKnifePhysics* knife = DrawKnifePhysics::main();
    ASSERT_TRUE(knife);
    EXPECT_TRUE(knife->isDead);
    // On the blade trunk, before its second blade (the first one stands 17 units into it).
    const float z = knife->transform()->position().z;
    EXPECT_GT(z, 90.0f);
    EXPECT_LT(z, 100.0f);
    EXPECT_GT(bladesSeen, 0);
}

TEST_F(ShippedHazardsTest, OpeningTheRingOverTheBladesRidesOn) {
    Play(2, {{2.0, 5.0}, {9.6, 2.0}}, 10.5);
    EXPECT_EQ(deaths(), 0);
    DrawKnifePhysics* knife = DrawKnifePhysics::main();
    ASSERT_TRUE(knife);
    EXPECT_FALSE(knife->isDead);
    EXPECT_GT(knife->transform()->position().z, 115.0f);  // past both blades
}

TEST_F(ShippedHazardsTest, TheShavingThrownOffTheTrunkBreaksTheWall) {
    Play(3, {{1.6, 2.0}, {6.1, 20.0}}, 13.5);
    EXPECT_EQ(HazardStats::wallsBroken, 1);
    EXPECT_EQ(deaths(), 0);
}

}  // namespace
