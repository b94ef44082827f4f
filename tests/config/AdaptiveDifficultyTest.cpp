// Adaptive difficulty: the saved rank climbs with every won level and falls to 0 after a game
// over that is not revived; the procedural level is assembled from the easy, medium and hard
// pattern levels up to the rank (held to the hardest), and the level manager plays it.
#include <gtest/gtest.h>

#include <map>

#include "flow/FlowFakes.h"
#include "flow/TempSaves.h"
#include "game/config/AdaptiveDifficulty.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MenuManager.h"
#include "game/flow/PlayerData.h"

using namespace game;
using namespace flowtest;

namespace {
struct AdaptiveDifficultyTest : ::testing::Test {
    TempSaves saves;
    Runtime rt;
    std::map<std::string, std::shared_ptr<Level>> assets;
    MenuManager* menus = nullptr;
    LevelManager* levels = nullptr;
    AdaptiveDifficulty* adaptive = nullptr;
    FakeTrack* track = nullptr;

    void SetUp() override {
        RemoteConfigLoader::ResetRecords();
        RemoteConfigLoader::LevelDesignConfig.AdaptiveDifficulty = true;
        LevelSource::Install([this](const std::string& name) -> std::shared_ptr<Level> {
            auto it = assets.find(name);
            return it == assets.end() ? nullptr : it->second;
        });
        assets["Easy"] = Pattern("easy", 2);
        assets["Medium"] = Pattern("medium", 1);
        assets["Hard"] = Pattern("hard", 2);
        assets["Procedural"] = Pattern("procedural", 4);
        assets["L0"] = Pattern("l0", 1);
        track = GameObject::Create("MainPath")->AddComponent<FakeTrack>();
        menus = GameObject::Create("Menus")->AddComponent<MenuManager>();
    }
    void TearDown() override { RemoteConfigLoader::ResetRecords(); }
    static std::shared_ptr<Level> Pattern(const std::string& name, int bodies) {
        auto level = std::make_shared<Level>();
        level->SetName(name);
        level->levelType = LevelType::PROCEDURAL;
        level->startSection = NamedTemplate(name + ".start");
        level->endSection = NamedTemplate(name + ".end");
        for (int i = 0; i < bodies; ++i)
            level->sections.push_back(NamedTemplate(name + ".b" + std::to_string(i)));
        return level;
    }
    // The level manager's object with the experiment on it, as the game scene has it.
    void Make() {
        ConstructionScope scope;
        GameObject* object = GameObject::Create("LevelManager");
        scope.SetRoot(object);
        levels = object->AddComponent<LevelManager>();
        levels->levels = {"L0", "L0", "L0"};
        levels->proceduralLevelname = "Procedural";
        levels->mainPath = track;
        adaptive = object->AddComponent<AdaptiveDifficulty>();
        adaptive->m_Levels = {"L0"};
        adaptive->m_EasyPatterns = "Easy";
        adaptive->m_MediumPatterns = "Medium";
        adaptive->m_HardPatterns = "Hard";
    }
    // Body sections of the procedural level, start and end as "start | bodies | end".
    std::string Built() const {
        const Level* level = levels->proceduralLevel.get();
        if (!level) return "none";
        std::string out = level->name() + ": " + level->startSection->name() + " |";
        for (const auto& s : level->sections)
            out += " " + s->name();
        return out + " | " + level->endSection->name();
    }
    void Won() {
        menus->ChangeMenu(MenuType::GAME);
        menus->ChangeMenu(MenuType::GAME_WON);
    }
};
}  // namespace

TEST_F(AdaptiveDifficultyTest, RankClimbsWithWinsAndTheLevelGrowsUpToTheHardPatterns) {
    Make();
    rt.Step(1.0 / 60);
    EXPECT_EQ(levels->levels, std::vector<std::string>{"L0"});
    const char* expected[] = {
        "PROCEDURAL-0: easy.start | easy.b0 easy.b1 | easy.end",
        "PROCEDURAL-0-1: medium.start | easy.b0 easy.b1 medium.b0 | medium.end",
        "PROCEDURAL-0-1-2: hard.start | easy.b0 easy.b1 medium.b0 hard.b0 hard.b1 | hard.end",
        "PROCEDURAL-0-1-2: hard.start | easy.b0 easy.b1 medium.b0 hard.b0 hard.b1 | hard.end",
    };
    EXPECT_EQ(Built(), expected[0]);
    for (int win = 1; win <= 3; ++win) {
        Won();
        EXPECT_EQ(PlayerData::Rank(), win);
        EXPECT_EQ(Built(), expected[win]);  // rank 3 plays difficulty 2
    }
    EXPECT_EQ(levels->proceduralLevel->levelType, LevelType::PROCEDURAL);

    // Past the authored list the level manager plays the built level, also when it reloads the
    // procedural level by name as the next level begins.
    EXPECT_EQ(levels->LoadLevel("Procedural"), levels->proceduralLevel);
    levels->SetLevelNumber(5);
    EXPECT_EQ(levels->currentLevel(), levels->proceduralLevel.get());
}

TEST_F(AdaptiveDifficultyTest, AGameOverWithoutReviveStartsTheRankAgain) {
    PlayerData::SetRank(5);
    Make();
    rt.Step(1.0 / 60);
    EXPECT_EQ(levels->proceduralLevel->name(), "PROCEDURAL-0-1-2");  // the saved rank, held to 2
    menus->ChangeMenu(MenuType::GAME);
    menus->ChangeMenu(MenuType::GAME_OVER);
    levels->ResetLevel(true);  // a revive keeps the rank
    EXPECT_EQ(PlayerData::Rank(), 5);
    menus->ChangeMenu(MenuType::GAME);
    menus->ChangeMenu(MenuType::GAME_OVER);
    levels->ResetLevel(false);  // the restart: back to the easy patterns
    EXPECT_EQ(PlayerData::Rank(), 0);
    EXPECT_EQ(levels->proceduralLevel->name(), "PROCEDURAL-0");
    menus->ChangeMenu(MenuType::START);
    levels->ResetLevel(false);  // a reset from the title screen is no game over
    Won();
    EXPECT_EQ(PlayerData::Rank(), 1);
}

TEST_F(AdaptiveDifficultyTest, SwitchedOffTheLevelManagerKeepsItsOwnLevels) {
    RemoteConfigLoader::LevelDesignConfig.AdaptiveDifficulty = false;
    Make();
    rt.Step(1.0 / 60);
    EXPECT_FALSE(adaptive->enabled());
    EXPECT_EQ(levels->levels, (std::vector<std::string>{"L0", "L0", "L0"}));
    Won();
    EXPECT_EQ(PlayerData::Rank(), 0);
    EXPECT_EQ(levels->LoadLevel("Procedural"), assets["Procedural"]);
}
