// The game as it starts from its shipped scenes: the start-up scene waits for the configuration,
// the game scene follows, the title screen is up, and the first reset brings the level's start
// section with a knife that is ready to jump once the section has flown in.
#include "TempSaves.h"
#include "engine/assets/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/storage/Prefs.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/flow/Controler.h"
#include "game/flow/GameBoot.h"
#include "game/flow/LevelKnife.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MenuManager.h"
#include "game/knife/DrawKnifePhysics.h"
#include "game/publisher/PublisherOverlay.h"
#include "publisher/PublisherFixture.h"

using namespace game;

namespace {
// Adds temporary saves and clean remote-config records to the publisher fixture. The records are
// static, so they are reset before the test and again after it.
struct GameStartTest : PublisherFixture {
    flowtest::TempSaves saves;
    void SetUp() override {
        PublisherFixture::SetUp();
        RemoteConfigLoader::ResetRecords();
    }
    void TearDown() override {
        RemoteConfigLoader::ResetRecords();
        PublisherFixture::TearDown();
    }
};
}  // namespace

// Starts the whole game once for each saved level and waits for a knife that can jump. By then the
// title must be up, the level loaded and the banner shown.
TEST_F(GameStartTest, ShippedScenesReachTheTitleWithTheSavedLevelReady) {
    struct Case {
        int savedLevel;
        const char* level;
    };
    // Past the authored levels the full cohort plays adaptive difficulty: at rank 0 the procedural
    // level is assembled from the easy patterns.
    for (const Case& c :
         {Case{0, "Level_00"}, Case{2, "Level_02"}, Case{9, "Level_09"}, Case{10, "PROCEDURAL-0"}}) {
        SCOPED_TRACE(c.level);
        // A new runtime per case, so no scene or manager of the previous start is left over.
        engine::Runtime run;
        RemoteConfigLoader::ResetRecords();
        Configure(Settings());
        // Has to be stored before StartGame, since the start reads the saved number to choose the
        // level.
        Prefs::SetInt("levelNumber", c.savedLevel);
        ASSERT_TRUE(StartGame());
        // Ten seconds of unscaled time bound the wait: a start that hangs ends in a failed
        // assertion instead of an endless loop.
        const double until = Time::unscaledTimeAsDouble() + 10.0;
        // There is no main knife until the start section has been created, hence the null check
        // before the question.
        auto ready = [] { return LevelKnife::Main() && LevelKnife::Main()->readyToJump(); };
        while (!ready() && Time::unscaledTimeAsDouble() < until)
            run.Step(1.0 / 60);
        ASSERT_TRUE(ready());
        ASSERT_NE(MenuManager::instance, nullptr);
        EXPECT_EQ(MenuManager::instance->currentMenu(), MenuType::START);
        ASSERT_NE(LevelManager::instance, nullptr);
        ASSERT_NE(LevelManager::instance->currentLevel(), nullptr);
        EXPECT_EQ(LevelManager::instance->currentLevel()->name(), c.level);
        EXPECT_TRUE(OfflinePublisher::Get().bannerShown);
    }
}

namespace {
// Feeds the engine's input from a script for as long as it lives and detaches the script in its
// destructor, so an early return from a failed ASSERT cleans up as well.
struct Tapper {
    std::shared_ptr<engine::ScriptedInput> script = std::make_shared<engine::ScriptedInput>();
    Tapper() { engine::Input::UseScript(script); }
    ~Tapper() { engine::Input::UseScript(nullptr); }
    void Tap(engine::Runtime& run, Vector2 at = Vector2(270, 480)) {
        // Press and release get a frame each, so the game sees the pointer down for one whole
        // frame.
        script->Push(engine::InputEvent::PointerDown(at));
        run.Step(1.0 / 60);
        script->Push(engine::InputEvent::PointerUp(at));
        run.Step(1.0 / 60);
    }
};

bool KnifeReady() {
    return LevelKnife::Main() && LevelKnife::Main()->readyToJump();
}
}  // namespace

// Follows one player from the title into the run, with and without an open consent dialog. Taps
// made too early or taken by the dialog must leave the START menu up; the first tap that gets
// through starts the run.
TEST_F(GameStartTest, TapStartsTheRunOnceTheStartSectionHasArrived) {
    for (bool consentAnswered : {false, true}) {
        SCOPED_TRACE(consentAnswered ? "consent answered before" : "first launch");
        engine::Runtime run;
        RemoteConfigLoader::ResetRecords();
        Configure(Settings());
        if (consentAnswered) OfflinePublisher::Get().AnswerConsent(true);
        Tapper player;
        ASSERT_TRUE(StartGame());
        const double until = Time::unscaledTimeAsDouble() + 10.0;
        // Waits only for the title and not for the knife, because the early tap below has to fall
        // between the two.
        while (!(MenuManager::instance && MenuManager::instance->currentMenu() == MenuType::START) &&
               Time::unscaledTimeAsDouble() < until)
            run.Step(1.0 / 60);
        // If the knife were ready already, the tap below would start the run and say nothing about
        // early taps.
        ASSERT_FALSE(KnifeReady());
        player.Tap(run);  // the start section is still flying in
        EXPECT_EQ(MenuManager::instance->currentMenu(), MenuType::START);

        while (!KnifeReady() && Time::unscaledTimeAsDouble() < until)
            run.Step(1.0 / 60);
        ASSERT_TRUE(KnifeReady());
        EXPECT_TRUE(OfflinePublisher::Get().crossPromoShown);
        // The dialog is open exactly when the question has not been answered, so the two rounds
        // expect opposite values.
        EXPECT_EQ(OfflinePublisher::Get().modalOpen(), !consentAnswered);
        if (!consentAnswered) {
            player.Tap(run);  // the consent dialog takes it
            EXPECT_EQ(MenuManager::instance->currentMenu(), MenuType::START);
            // Accepting is recorded as consent 1 and removes the dialog, so the next tap reaches
            // the title.
            PublisherOverlay::Create()->consentDialog()->acceptButton()->Press();
            EXPECT_EQ(OfflinePublisher::Get().state().consent, 1);
        }
        player.Tap(run);
        EXPECT_EQ(MenuManager::instance->currentMenu(), MenuType::GAME);
        EXPECT_FALSE(OfflinePublisher::Get().crossPromoShown);
        auto* knife = DrawKnifePhysics::main();
        ASSERT_NE(knife, nullptr);
        // The tap that starts the run is also the first jump: neither lost nor counted twice.
        EXPECT_EQ(knife->jumpsCount, 1);
    }
}

// A starting tap can reach the game by two ways, through the title's starter area and through the
// controller, which begins to listen once the menu is GAME. The counters show that only one of
// them jumps.
TEST_F(GameStartTest, TheTapThatStartsTheRunJumpsOnce) {
    for (bool space : {false, true}) {
        SCOPED_TRACE(space ? "Space key" : "pointer");
        engine::Runtime run;
        RemoteConfigLoader::ResetRecords();
        // With consent given beforehand no dialog can take the tap.
        Configure(Settings()).AnswerConsent(true);
        Tapper player;
        ASSERT_TRUE(StartGame());
        const double until = Time::unscaledTimeAsDouble() + 10.0;
        while (!KnifeReady() && Time::unscaledTimeAsDouble() < until)
            run.Step(1.0 / 60);
        ASSERT_TRUE(KnifeReady());
        ASSERT_NE(Controler::instance, nullptr);
        int jumps = 0, forward = 0;
        // Subscribed only once the knife is ready, so the counters start right before the tap in
        // question.
        auto a = Controler::instance->onJump.Subscribe([&] { ++jumps; });
        auto b = Controler::instance->onJumpForward.Subscribe([&] { ++forward; });
        if (space) {
            // The key follows the same pattern as Tap, one frame down and one frame up, but does
            // not pass through the pointer's event system.
            player.script->Push(engine::InputEvent::KeyDown(engine::Key::Space));
            run.Step(1.0 / 60);
            player.script->Push(engine::InputEvent::KeyUp(engine::Key::Space));
            run.Step(1.0 / 60);
        } else {
            player.Tap(run);  // through the event system to the starter area, as a finger does
        }
        EXPECT_EQ(MenuManager::instance->currentMenu(), MenuType::GAME);
        EXPECT_EQ(jumps, 1);
        EXPECT_EQ(forward, 1);
        player.Tap(run);  // the next tap, while playing: the controller's jump
        // Exactly one more: after the start, each tap again gives one jump of each kind.
        EXPECT_EQ(jumps, 2);
        EXPECT_EQ(forward, 2);
    }
}
