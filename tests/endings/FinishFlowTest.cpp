// The finishes on the main track: completing a level reports it, moves the saved level number
// on, settles the level's coins the way each finish does, and chains the next level onto the same
// track, its start section joining the finish section's end tag. Sections are 10 units long.
#include <gtest/gtest.h>

#include <map>

#include "engine/assets/TemplateIO.h"
#include "flow/TempSaves.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/economy/MoneyManager.h"
#include "game/endings/BasicFinishSection.h"
#include "game/endings/LevelCompletion.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MenuManager.h"
#include "game/publisher/OfflinePublisher.h"
#include "game/publisher/Zephrin.h"
#include "game/track/GamePath.h"
#include "game/track/TrackRider.h"
#include "publisher/PublisherFixture.h"

using namespace game;

namespace {

class FinishFlowTest : public PublisherFixture {
protected:
    flowtest::TempSaves saves;
    std::map<std::string, std::shared_ptr<Level>> assets;
    GamePath* track = nullptr;
    LevelManager* manager = nullptr;
    MenuManager* menus = nullptr;
    MoneyManager* money = nullptr;
    GameObject* rider = nullptr;
    Runtime* run = &rt;  // cases of a table run each in a runtime of their own

    // The levels L0 and L1 end with `finish`, the component of their end section.
    void Build(const std::string& finish, int savedLevel = 0) {
        RemoteConfigLoader::ResetRecords();
        Configure(Settings());
        LevelManager::levelSource = [this](const std::string& name) -> std::shared_ptr<Level> {
            auto it = assets.find(name);
            return it == assets.end() ? nullptr : it->second;
        };
        for (const char* name : {"L0", "L1", "Procedural"})
            assets[name] = MakeLevel(name, finish);
        Prefs::SetInt("levelNumber", savedLevel);
        GameObject* managers = GameObject::Create("Managers");
        menus = managers->AddComponent<MenuManager>();
        money = managers->AddComponent<MoneyManager>();
        track = GameObject::Create("MainPath")->AddComponent<GamePath>();
        manager = GameObject::Create("Levels")->AddComponent<LevelManager>();
        manager->levels = {"L0", "L1"};
        manager->proceduralLevelname = "Procedural";
        manager->mainPath = track;
        run->Run(10);  // the first reset runs 0.1 s after the manager's first frame
        menus->ChangeMenu(MenuType::GAME);
    }
    void TearDown() override {
        TrackRider::standIn = nullptr;
        LevelManager::levelSource = nullptr;
        RemoteConfigLoader::ResetRecords();
        PublisherFixture::TearDown();
    }

    std::shared_ptr<Level> MakeLevel(const std::string& name, const std::string& finish) {
        auto level = std::make_shared<Level>();
        level->SetName(name);
        level->startSection = SectionFile(name + ".start", "AdvancedSection");
        level->sections.push_back(SectionFile(name + ".b0", "AdvancedSection"));
        level->endSection = SectionFile(name + ".end", finish);
        return level;
    }
    static std::shared_ptr<engine::Template> SectionFile(const std::string& name,
                                                         const std::string& component) {
        auto t = engine::LoadTemplateFromText(R"({"kind": "template", "name": ")" + name +
                                                  R"(", "components": {")" + component +
                                                  R"(": {}}, "children": [
                {"name": "Start", "components": {"StartTag": {}}},
                {"name": "End", "transform": {"position": [0, 0, 10]}, "components": {"EndTag": {}}}]})",
                                              "assets/test/" + name + ".json");
        if (t) t->SetName(name);
        return t;
    }
    void RideTo(float z) {
        if (!rider) {
            rider = GameObject::Create("Rider");
            TrackRider::standIn = rider;
        }
        rider->transform()->SetPosition({0, 0, z});
        run->Step(1.0 / 60);
    }
    std::string NameAt(int index) const {
        return track->path.at(index)->transform->gameObject()->name().substr(8);  // without "SECTION_"
    }
};

TEST_F(FinishFlowTest, BasicFinishCompletesOnArrivalAndChainsTheNextLevel) {
    struct Case {
        int savedLevel;
        const char* next;  // the level whose start section follows
    };
    for (const Case& c : {Case{0, "L1"}, Case{1, "Procedural"}}) {
        SCOPED_TRACE(c.next);
        Runtime fresh;
        run = &fresh;
        rider = nullptr;
        Build("BasicFinishSection", c.savedLevel);
        const int won = LevelCompletion::levelsWon;
        const int games = Zephrin::GetSuccessfulGameCount();
        MoneyManager::SetMoney(MoneyManager::money() + 30);  // coins of the level
        const int balance = MoneyManager::money();
        RideTo(0);
        ASSERT_EQ(track->count(), 3);
        auto* finish = track->path[2]->transform->gameObject()->GetComponent<BasicFinishSection>();
        ASSERT_NE(finish, nullptr);
        RideTo(15);
        EXPECT_FALSE(finish->completed);
        RideTo(21);  // on the finish
        EXPECT_TRUE(finish->completed);
        EXPECT_EQ(manager->levelNumber(), c.savedLevel + 1);
        EXPECT_EQ(LevelCompletion::levelsWon, won + 1);
        EXPECT_EQ(Zephrin::GetSuccessfulGameCount(), games + 1);
        EXPECT_EQ(MoneyManager::money(), balance);  // a plain finish pays nothing
        ASSERT_NE(manager->currentLevel(), nullptr);
        EXPECT_EQ(manager->currentLevel()->name(), c.next);
        RideTo(22);
        ASSERT_GE(track->count(), 4);
        EXPECT_EQ(NameAt(3), std::string(c.next) + ".start");
        EXPECT_NEAR(track->path[3]->startPosition().z, track->path[2]->endPosition().z, 1e-4f);
        RideTo(29);
        EXPECT_EQ(manager->levelNumber(), c.savedLevel + 1);  // once
    }
}

}  // namespace
