// A level played through in the shipped game: a level of two sections, the start section and the
// loot-box finish. The player taps to start, holds on the finish trunk and lets the spiral fly off
// its end into the ending; the boxes pay, the game-won screen opens, the saved level number moves
// on, and the report line says so. A tap on the game-won screen sends the knife on into the next
// level, which streams in behind the finish.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "flow/TempSaves.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/economy/MoneyManager.h"
#include "game/endings/FinishSectionLootBoxes.h"
#include "game/endings/LevelCompletion.h"
#include "game/endings/LootBoxCoin.h"
#include "game/flow/GameBoot.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MenuManager.h"
#include "game/flow/RunReport.h"
#include "game/knife/DrawKnifePhysics.h"
#include "game/publisher/Zephrin.h"
#include "game/track/GamePath.h"
#include "publisher/PublisherFixture.h"

using namespace game;

namespace {

struct LevelWonRunTest : PublisherFixture {
    flowtest::TempSaves saves;
    std::shared_ptr<engine::ScriptedInput> script = std::make_shared<engine::ScriptedInput>();
    std::shared_ptr<Level> twoSections = std::make_shared<Level>();

    void SetUp() override {
        PublisherFixture::SetUp();
        RemoteConfigLoader::ResetRecords();
        Configure(Settings());
        OfflinePublisher::Get().AnswerConsent(true);
        engine::Input::UseScript(script);
        twoSections->SetName("Two Sections");
        twoSections->startSection = Assets::Load<Template>("sections/sec_start");
        twoSections->endSection = Assets::Load<Template>("sections/sec_finish_lootbox");
        // The first level is the two-section level; the others are the shipped ones.
        LevelSource::Install([this](const std::string& name) {
            return name == "Level_00" ? twoSections : Assets::Load<Level>(LevelManager::kLevelsFolder + name);
        });
    }
    void TearDown() override {
        engine::Input::UseScript(nullptr);
        RemoteConfigLoader::ResetRecords();
        PublisherFixture::TearDown();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            rt.Step(1.0 / 60);
    }
    void Press() { script->Push(engine::InputEvent::PointerDown(Vector2(270, 480))); }
    void Release() { script->Push(engine::InputEvent::PointerUp(Vector2(270, 480))); }
    void Tap() {
        Press();
        Step();
        Release();
        Step();
    }
    bool WaitFor(const std::function<bool()>& condition, double seconds = 10) {
        const double until = Time::unscaledTimeAsDouble() + seconds;
        while (!condition() && Time::unscaledTimeAsDouble() < until)
            Step();
        return condition();
    }
    static bool Won() {
        return MenuManager::instance &&
               MenuManager::instance->CurrentMenu()->BasicType() == MenuType::GAME_WON;
    }
};

TEST_F(LevelWonRunTest, TwoSectionLevelIsWonWithCoinsAndTheNextLevelFollows) {
    const int opened = LootBoxCoin::boxesOpened, won = LevelCompletion::levelsWon;
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(WaitFor([] { return DrawKnifePhysics::main() && DrawKnifePhysics::main()->readyToJump(); }));
    DrawKnifePhysics* knife = DrawKnifePhysics::main();
    Tap();
    ASSERT_TRUE(WaitFor([] { return FinishSectionLootBoxes::main; }, 5));
    FinishSectionLootBoxes* finish = FinishSectionLootBoxes::main.get();
    RidableLine* trunk = finish->finishRidableLine.get();
    ASSERT_TRUE(WaitFor([&] { return knife->currentRidableLine.get() == trunk; }));
    Press();  // carve the finish trunk to its end
    ASSERT_TRUE(WaitFor([&] { return finish->spiralThrown || knife->currentRidableLine.get() != trunk; }));
    Release();
    ASSERT_TRUE(WaitFor(Won, 15));
    EXPECT_TRUE(finish->spiralThrown);
    EXPECT_EQ(LootBoxCoin::boxesOpened, opened + 1);  // the spiral opened one box, which paid
    EXPECT_GT(MoneyManager::money(), 0);
    EXPECT_EQ(LevelManager::instance->levelNumber(), 1);
    EXPECT_EQ(LevelCompletion::levelsWon, won + 1);
    EXPECT_EQ(Zephrin::GetSuccessfulGameCount(), 1);
    const std::string line = RunReport::Line();
    EXPECT_NE(line.find(" level=1 "), std::string::npos) << line;
    EXPECT_NE(line.find(" money=" + std::to_string(MoneyManager::money()) + " "), std::string::npos) << line;
    EXPECT_NE(line.find(" levels_won=" + std::to_string(won + 1) + " "), std::string::npos) << line;

    // On into the next level, on the same track: its start section comes right behind the finish.
    auto* track = dynamic_cast<GamePath*>(LevelManager::instance->mainPath.get());
    ASSERT_NE(track, nullptr);
    Tap();
    EXPECT_EQ(MenuManager::instance->CurrentMenu()->BasicType(), MenuType::GAME);
    Step(60);
    const int at = track->IndexOf(finish);
    ASSERT_GE(at, 0);
    ASSERT_GT(track->count(), at + 1);
    EXPECT_EQ(track->path[at + 1]->transform->gameObject()->name(), "SECTION_sec_start");
    EXPECT_NEAR(track->path[at + 1]->startPosition().z, track->path[at]->endPosition().z, 1e-3f);
    const float nextStart = track->path[at + 1]->startPosition().z;
    ASSERT_TRUE(WaitFor([&] { return knife->transform()->position().z > nextStart + 5; }));
    EXPECT_EQ(DrawKnifePhysics::main(), knife);  // the same knife rides on
}

}  // namespace
