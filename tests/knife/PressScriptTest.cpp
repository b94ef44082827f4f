// Scripted presses: what --press accepts, and that the presses come through the finger's path on
// the run's clock (counted from the moment a tap would start the run), consent dialog included.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "flow/TempSaves.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/flow/Controler.h"
#include "game/flow/GameBoot.h"
#include "game/flow/MenuManager.h"
#include "game/knife/DrawKnifeWhorlix.h"
#include "game/knife/PressScript.h"
#include "game/publisher/PublisherOverlay.h"
#include "publisher/PublisherFixture.h"

using namespace game;

// Tests the text parser alone, then plays two presses through a started game. The run steps frames
// until the script reports itself scheduled and takes its readyAt as time zero. From there it
// records when the knife jumps and when the shrink and grow events fire, and compares those times
// with the presses. The fixture clears the static input script and config records so that they
// don't carry over between tests.
TEST(PressScriptParse, StartAndDurationInSeconds) {
    struct Case {
        const char* text;
        bool ok;
        double start, duration;
    };
    // A start of 0 is accepted but a duration of 0 is not; a missing part, a negative start or
    // trailing characters also fail.
    for (Case c : {Case{"1:0.1", true, 1, 0.1}, Case{"0:2", true, 0, 2}, Case{"3.5:1.5", true, 3.5, 1.5},
                   Case{"1", false, 0, 0}, Case{"1:0", false, 0, 0}, Case{"-1:1", false, 0, 0},
                   Case{"a:1", false, 0, 0}, Case{"1:1x", false, 0, 0}, Case{":1", false, 0, 0}}) {
        SCOPED_TRACE(c.text);
        Press press;
        std::string error;
        ASSERT_EQ(PressScript::Parse(c.text, press, error), c.ok);
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_DOUBLE_EQ(press.start, c.start);
        EXPECT_DOUBLE_EQ(press.duration, c.duration);
    }
}

namespace {
struct PressScriptRun : PublisherFixture {
    // As a member it is built before SetUp and destroyed after TearDown, so it spans the whole
    // game run.
    flowtest::TempSaves saves;
    void SetUp() override {
        PublisherFixture::SetUp();
        RemoteConfigLoader::ResetRecords();
        Configure(Settings());
    }
    void TearDown() override {
        engine::Input::UseScript(nullptr);
        RemoteConfigLoader::ResetRecords();
        PublisherFixture::TearDown();
    }
};
}  // namespace

TEST_F(PressScriptRun, ATapAndAHoldOnTheRunsClockAfterTheConsentDialog) {
    // A first launch: the consent dialog is still to be answered.
    ASSERT_TRUE(StartGame());
    PressScript::Install({{1.0, 0.1}, {3.0, 1.5}});
    auto* script = Runtime::Current().FindObjectsOfType<PressScript>().front();
    // The deadline turns a dialog that is never answered into a failed assertion instead of an
    // endless loop.
    const double until = Time::unscaledTimeAsDouble() + 15;
    while (!script->scheduled() && Time::unscaledTimeAsDouble() < until)
        rt.Step(1.0 / 60);
    ASSERT_TRUE(script->scheduled());
    EXPECT_FALSE(OfflinePublisher::Get().modalOpen());
    EXPECT_EQ(OfflinePublisher::Get().state().consent, 1);  // answered by a tap on accept
    const double zero = script->readyAt();

    auto* knife = dynamic_cast<DrawKnifeWhorlix*>(DrawKnifePhysics::main());
    ASSERT_NE(knife, nullptr);
    double jumpedAt = -1, shrunkAt = -1, grewAt = -1;
    // The tap lasts from 1.0 to 1.1, so ignoring events up to 2 s leaves only those of the hold:
    // shrink at 3.0, grow at 3.0 + 1.5 = 4.5.
    auto s1 = Controler::instance->onShrink.Subscribe([&] {
        if (Time::unscaledTimeAsDouble() - zero > 2) shrunkAt = Time::unscaledTimeAsDouble() - zero;
    });
    auto s2 = Controler::instance->onGrow.Subscribe([&] {
        if (Time::unscaledTimeAsDouble() - zero > 2) grewAt = Time::unscaledTimeAsDouble() - zero;
    });
    while (Time::unscaledTimeAsDouble() - zero < 5.0) {
        rt.Step(1.0 / 60);
        // The negative start value lets only the first frame with the jump counted set the time.
        if (jumpedAt < 0 && knife->jumpsCount == 1) jumpedAt = Time::unscaledTimeAsDouble() - zero;
    }
    EXPECT_EQ(MenuManager::instance->currentMenu(), MenuType::GAME);
    // Times are sampled once per 1/60 s step, hence the tolerance of two frames.
    EXPECT_NEAR(jumpedAt, 1.0, 2.0 / 60);
    EXPECT_NEAR(shrunkAt, 3.0, 2.0 / 60);
    EXPECT_NEAR(grewAt, 4.5, 2.0 / 60);
}
