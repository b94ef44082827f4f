// The game as it starts from its shipped scenes: the start-up scene waits for the configuration,
// the game scene follows, the title screen is up, and the first reset brings the level's start
// section with a knife that is ready to jump once the section has flown in.
#include "TempSaves.h"
#include "engine/assets/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/flow/GameBoot.h"
#include "game/flow/LevelKnife.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MenuManager.h"
#include "publisher/PublisherFixture.h"

using namespace game;

namespace {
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

TEST_F(GameStartTest, ShippedScenesReachTheTitleWithTheSavedLevelReady) {
    struct Case {
        int savedLevel;
        const char* level;
    };
    for (const Case& c : {Case{0, "Level_00"}, Case{2, "Level_02"}, Case{9, "Procedural"}}) {
        SCOPED_TRACE(c.level);
        engine::Runtime run;
        RemoteConfigLoader::ResetRecords();
        Configure(Settings());
        Prefs::SetInt("levelNumber", c.savedLevel);
        ASSERT_TRUE(StartGame());
        const double until = Time::unscaledTimeAsDouble() + 10.0;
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
        EXPECT_EQ(OfflinePublisher::Get().crossPromoShown, c.savedLevel > 0);
    }
}
