// The main track fed by the level manager: a reset inserts the level's start section where the
// rider is (its end on the start of the rider's section) and drops the others, streaming then
// follows the level's order, and the next level's start section follows the end section once the
// section counter is restarted. Sections are 10 units long.
#include <gtest/gtest.h>

#include <map>

#include "TrackFixture.h"
#include "engine/assets/TemplateIO.h"
#include "flow/TempSaves.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/flow/LevelManager.h"
#include "game/track/GamePath.h"

using namespace tracktest;

namespace {

class GamePathTest : public ::testing::Test {
protected:
    flowtest::TempSaves saves;
    engine::Runtime rt;
    std::map<std::string, std::shared_ptr<Level>> assets;
    GamePath* track = nullptr;
    LevelManager* manager = nullptr;
    GameObject* rider = nullptr;

    void SetUp() override {
        RemoteConfigLoader::ResetRecords();
        LevelSource::Install([this](const std::string& name) -> std::shared_ptr<Level> {
            auto it = assets.find(name);
            return it == assets.end() ? nullptr : it->second;
        });
        assets["L0"] = MakeLevel("L0", 3);
        assets["L1"] = MakeLevel("L1", 2);
        track = GameObject::Create("MainPath")->AddComponent<GamePath>();
        manager = GameObject::Create("Levels")->AddComponent<LevelManager>();
        manager->levels = {"L0", "L1"};
        manager->mainPath = track;
        rt.Run(10);  // the first reset runs 0.1 s after the manager's first frame
    }
    void TearDown() override {
        TrackRider::standIn = nullptr;
        RemoteConfigLoader::ResetRecords();
    }

    std::shared_ptr<Level> MakeLevel(const std::string& name, int bodies) {
        auto level = std::make_shared<Level>();
        level->SetName(name);
        level->startSection = SectionFile(name + ".start");
        level->endSection = SectionFile(name + ".end");
        for (int i = 0; i < bodies; ++i)
            level->sections.push_back(SectionFile(name + ".b" + std::to_string(i)));
        return level;
    }
    // A straight 10-unit section as a level names it: a template file.
    static std::shared_ptr<engine::Template> SectionFile(const std::string& name) {
        auto t = engine::LoadTemplateFromText(
            R"({"kind": "template", "name": ")" + name + R"(", "components": {"Section": {}}, "children": [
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
        rt.Step(1.0 / 60);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& e : track->path)
            out.push_back(e->transform->gameObject()->name().substr(8));  // without "SECTION_"
        return out;
    }
};

using NameList = std::vector<std::string>;

TEST_F(GamePathTest, FirstResetBuildsTheStartSectionThenTheLevelStreamsInOrder) {
    EXPECT_EQ(Names(), (NameList{"L0.start"}));
    EXPECT_EQ(track->AdvancedPath::sectionNumber, 0);
    RideTo(0);
    EXPECT_EQ(Names(), (NameList{"L0.start", "L0.b0", "L0.b1", "L0.b2", "L0.end"}));
    // Past the end section the level manager gives nothing more.
    RideTo(20);
    EXPECT_EQ(track->count(), 5);
    EXPECT_EQ(track->AdvancedPath::sectionNumber, 4);
}

TEST_F(GamePathTest, ResetReplacesTheTrackByTheStartSection) {
    RideTo(0);
    RideTo(25);  // on L0.b1, which starts at z = 20
    ASSERT_EQ(track->AdvancedPath::currentSectionID, 2);
    manager->ResetLevel(false);
    // Inserted backward at index 2, the start section ends at z = 20 and pushes the two sections
    // before it back by its length; removing those (forward re-chaining) then pulls it after the
    // first of them, so it ends up where the rearmost section was: z in [0, 10].
    ASSERT_EQ(track->count(), 1);
    EXPECT_NEAR(track->first()->startPosition().z, 0.0f, 1e-4f);
    EXPECT_NEAR(track->first()->endPosition().z, 10.0f, 1e-4f);
    EXPECT_EQ(track->AdvancedPath::sectionNumber, 0);
    RideTo(25);
    EXPECT_EQ(Names(), (NameList{"L0.start", "L0.b0", "L0.b1", "L0.b2", "L0.end"}));
    rt.Run(61);  // the removed sections have fallen away and are gone
    EXPECT_EQ(track->transform()->childCount(), 5);
}

TEST_F(GamePathTest, TheNextLevelFollowsTheEndSectionOnceTheCounterRestarts) {
    RideTo(0);
    manager->SetLevelNumber(1);
    RideTo(5);
    EXPECT_EQ(track->count(), 5);
    manager->LoadLevel("L1");
    manager->ResetSectionNumber();
    RideTo(5);
    EXPECT_EQ(Names(), (NameList{"L0.start", "L0.b0", "L0.b1", "L0.b2", "L0.end", "L1.start"}));
    EXPECT_NEAR(track->last()->startPosition().z, 50.0f, 1e-4f);
    EXPECT_EQ(track->AdvancedPath::sectionNumber, 0);
}

}  // namespace
