// Carving in the shipped game: level 1 starts on the row of trunks. A tap starts the run; holding
// over the row carves it with one shaving that goes on across the linked trunks, and releasing
// throws it off.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "flow/TempSaves.h"
#include "game/carving/CarvingStats.h"
#include "game/carving/SpiralsHolder.h"
#include "game/carving/Trunk.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/flow/Controler.h"
#include "game/flow/GameBoot.h"
#include "game/knife/DrawKnifeWhorlix.h"
#include "game/knife/PressScript.h"
#include "game/lines/RidableLine.h"
#include "publisher/PublisherFixture.h"

using namespace game;

namespace {

struct ShippedCarvingTest : PublisherFixture {
    flowtest::TempSaves saves;
    void SetUp() override {
        PublisherFixture::SetUp();
        RemoteConfigLoader::ResetRecords();
        Configure(Settings());
        OfflinePublisher::Get().AnswerConsent(true);
        CarvingStats::Reset();
    }
    void TearDown() override {
        engine::Input::UseScript(nullptr);
        RemoteConfigLoader::ResetRecords();
        PublisherFixture::TearDown();
    }
};

TEST_F(ShippedCarvingTest, HoldingOverTheTrunkRowCarvesItAndReleasingThrowsTheShaving) {
    Prefs::SetInt("levelNumber", 1);
    ASSERT_TRUE(StartGame());
    // A tap, then a hold from 4.5 s to 6.5 s after the run could start: over the linked trunks.
    PressScript::Install({{1.0, 0.1}, {4.5, 2.0}});
    auto* script = Runtime::Current().FindObjectsOfType<PressScript>().front();
    const double until = Time::unscaledTimeAsDouble() + 15;
    while (!script->scheduled() && Time::unscaledTimeAsDouble() < until)
        rt.Step(1.0 / 60);
    ASSERT_TRUE(script->scheduled());
    const double zero = script->readyAt();

    SpiralsHolder* shared = nullptr;
    int holders = 0;
    while (Time::unscaledTimeAsDouble() - zero < 6.4) {
        rt.Step(1.0 / 60);
        if (SpiralsHolder::main != shared) {
            shared = SpiralsHolder::main;
            ++holders;
        }
    }
    // Still holding: the shaving has grown across more than one trunk of the row, on one holder.
    ASSERT_TRUE(shared);
    EXPECT_EQ(holders, 1);
    EXPECT_GT(CarvingStats::carvedLength, 12.0);
    EXPECT_GT(shared->currentLenght(), 12.0f);
    const std::string on = shared->trunk->gameObject()->name();
    EXPECT_TRUE(on == "Trunk B" || on == "Trunk C") << on;  // adopted down the row
    EXPECT_TRUE(DrawKnifePhysics::main()->isDigging);

    // Released: the ring opens wider than the trunk and the shaving breaks off.
    while (Time::unscaledTimeAsDouble() - zero < 7.5)
        rt.Step(1.0 / 60);
    EXPECT_FALSE(DrawKnifePhysics::main()->isDigging);
    EXPECT_GE(CarvingStats::brokenSpirals, 1);
    EXPECT_FLOAT_EQ(shared->currentLenght(), 0.0f);
}

}  // namespace
