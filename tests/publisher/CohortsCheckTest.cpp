// The content check of the cohort store and the text tables: the shipped files pass, and the
// mistakes an author makes are reported with their place in the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "PublisherFixture.h"
#include "engine/assets/AssetCheck.h"
#include "engine/assets/Assets.h"
#include "game/config/GameplayConfig.h"
#include "game/publisher/PublisherSettings.h"

using namespace game;

namespace {
// Runs engine::CheckAllAssets over a private asset root and looks at its text report, which is
// empty when nothing is wrong. SetUp builds that root inside saveDir and points the global asset
// root at it; each test then adds the files it needs before calling Check. TearDown resets the
// global root and clears the cache, so later tests in the same process do not see this directory.
struct CohortsCheckTest : PublisherFixture {
    std::filesystem::path root;
    // Initialised when the fixture is constructed, before SetUp redirects the root, so it still
    // names the real assets that the tests copy from.
    std::filesystem::path shipped = engine::Assets::Root();
    void SetUp() override {
        // Has to come first: it sets and creates saveDir, on which root is built.
        PublisherFixture::SetUp();
        root = saveDir / "assets";
        std::filesystem::create_directories(root / "publisher");
        // The game's first scene, which every checked root must have.
        std::filesystem::create_directories(root / "Scenes");
        std::ofstream(root / "Scenes" / "Startup.json") << R"({"kind": "scene", "objects": []})";
        engine::Assets::SetRoot(root.string());
    }
    void TearDown() override {
        engine::Assets::SetRoot("");
        engine::Assets::ClearCache();
        PublisherFixture::TearDown();
    }
    std::string Check() {
        std::ostringstream out;
        engine::CheckAllAssets(out);
        return out.str();
    }
};
}  // namespace

TEST_F(CohortsCheckTest, ShippedStoreAndTablesPass) {
    std::filesystem::copy(shipped / "publisher", root / "publisher",
                          std::filesystem::copy_options::recursive);
    std::filesystem::copy(shipped / "i18n", root / "i18n", std::filesystem::copy_options::recursive);
    EXPECT_EQ(Check(), "");
}

TEST_F(CohortsCheckTest, MistakesAreReportedWhereTheyAre) {
    // Five mistakes in one file, to show that the check carries on after the first: no defaults
    // cohort, a misspelt field, a number for a boolean, a misspelt record and a cohort that is a
    // number.
    std::ofstream(root / "publisher" / "cohorts.json") << R"({"kind": "cohorts", "cohorts": {
        "full": {"GameplayConfig": {"Fevr": true, "NearMiss": 1}, "ScoreConfg": {}},
        "beta": 3}})";
    std::string report = Check();
    EXPECT_NE(report.find("has no \"defaults\" cohort"), std::string::npos) << report;
    EXPECT_NE(report.find("/cohorts/full/GameplayConfig/Fevr: is not a field of GameplayConfig"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("/cohorts/full/GameplayConfig/NearMiss: must be a boolean"), std::string::npos)
        << report;
    EXPECT_NE(report.find("/cohorts/full/ScoreConfg: is not a configuration record"), std::string::npos)
        << report;
    EXPECT_NE(report.find("/cohorts/beta: must be an object of records"), std::string::npos) << report;
}

TEST_F(CohortsCheckTest, TheLayerReadsTheSameAssetRootAsTheCheck) {
    std::ofstream(root / "publisher" / "cohorts.json")
        << R"({"kind": "cohorts", "cohorts": {"full": {"GameplayConfig": {"Fever": false, "NearMiss": true}},
             "defaults": {}}})";
    std::filesystem::copy(shipped / "i18n", root / "i18n", std::filesystem::copy_options::recursive);
    EXPECT_EQ(Check(), "");
    // Settings() is called after SetUp has redirected the root, so the default store path it picks
    // up lies in the private directory.
    OfflinePublisher& layer = Configure(Settings());
    EXPECT_EQ(layer.cohorts().path(), (root / "publisher" / "cohorts.json").string());
    GameplayConfig served = layer.cohorts().Read<GameplayConfig>();
    EXPECT_FALSE(served.Fever);  // the shipped store's "full" cohort has it on
    // NearMiss is off by default, so true here proves the file was read; Fever being false could
    // also have come from the defaults.
    EXPECT_TRUE(served.NearMiss);
}
