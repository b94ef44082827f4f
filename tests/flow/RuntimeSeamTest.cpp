// A step a test replaces lives in the runtime it was installed in and goes with it, so one test
// never leaks its replacement into the next.
#include <gtest/gtest.h>

#include "TempSaves.h"
#include "game/flow/GameStarterArea.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MT_GameWon.h"
#include "game/flow/Preload.h"

using namespace game;

TEST(RuntimeSeam, AReplacedStepGoesWithItsRuntime) {
    flowtest::TempSaves saves;
    auto made = std::make_shared<Level>();
    {
        Runtime first;
        LevelSource::Install([made](const std::string&) { return made; });
        SceneLoader::Install([](const std::string&) { return std::shared_ptr<AsyncOperation>(); });
        GameWonTap::Install([] {});
        ShopOffer::Install([] { return true; });
        auto* manager = GameObject::Create("Levels")->AddComponent<LevelManager>();
        EXPECT_EQ(manager->LoadLevel("Level_00"), made);
    }
    Runtime second;
    EXPECT_EQ(LevelSource::Find(), nullptr);
    EXPECT_EQ(SceneLoader::Find(), nullptr);
    EXPECT_EQ(GameWonTap::Find(), nullptr);
    EXPECT_EQ(ShopOffer::Find(), nullptr);
    auto* manager = GameObject::Create("Levels")->AddComponent<LevelManager>();
    std::shared_ptr<Level> shipped = manager->LoadLevel("Level_00");
    ASSERT_NE(shipped, nullptr);
    EXPECT_NE(shipped, made);
    EXPECT_EQ(shipped->name(), "Level_00");

    LevelSource::Install([made](const std::string&) { return made; });
    LevelSource::Install(nullptr);  // handed back to the game
    EXPECT_EQ(LevelSource::Find(), nullptr);
}
