// Remote values from the shipped cohort store, and the fall-back to built-in defaults when the
// store or an entry in it is broken.
#include <optional>

#include "PublisherFixture.h"
#include "game/config/GameplayConfig.h"
#include "game/config/LevelDesignConfig.h"
#include "game/config/ScoreConfig.h"
#include "game/config/ShopConfig.h"
#include "game/publisher/CohortStore.h"
#include "game/publisher/Zephrin.h"

using namespace game;

namespace {
// Checks the cohort store both directly, through CohortStore::Load and Read, and through the
// configured layer, where Zephrin::GetItemOrDefault hands out the records. Tests of broken input
// write a small store into the fixture's saveDir, load it, and compare the values read with the
// built-in defaults. The log capture is created before Load, so that complaints from loading and
// from reading both land in it.
struct CohortStoreTest : PublisherFixture {
    // The temporary stream is destroyed at the end of its statement, so the file is flushed and
    // closed before the path goes back to a caller that loads it.
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(saveDir / name, std::ios::binary) << text;
        return (saveDir / name).string();
    }
};

// One row of the broken-store table; logged is a fragment that the single error line must contain,
// not the whole line.
struct BrokenStore {
    const char* what;
    std::optional<std::string> text;  // none: no file at all
    const char* cohort;
    const char* logged;
};
}  // namespace

TEST_F(CohortStoreTest, ShippedCohortsServeEveryFeatureOrTheDefaults) {
    auto settings = Settings();
    Configure(settings);
    GameplayConfig full = Zephrin::GetItemOrDefault<GameplayConfig>();
    EXPECT_TRUE(full.Fever && full.NearMiss && full.TiltSpirals && full.InvulnerabilityRevive);
    EXPECT_TRUE(Zephrin::GetItemOrDefault<LevelDesignConfig>().BonusLevel);

    // Configuring the same layer again replaces the served values at once: the records below are
    // read without running a frame.
    settings.cohort = "defaults";
    Configure(settings);
    GameplayConfig d = Zephrin::GetItemOrDefault<GameplayConfig>();
    EXPECT_FALSE(d.Fever || d.NearMiss || d.TiltSpirals || d.InvulnerabilityRevive ||
                 d.IncreaseDrawknifeSpeed || d.IncreaseSpeedWhenCarving);
    ScoreConfig score = Zephrin::GetItemOrDefault<ScoreConfig>();
    EXPECT_TRUE(score.IsScoreActive);
    EXPECT_FLOAT_EQ(score.OnDigScoreFrequency, 0.1f);
    EXPECT_EQ(score.OnDigScoreCollected, 1);
    EXPECT_EQ(score.ScoreOnMoneyCollected, 1);
    ShopConfig shop = Zephrin::GetItemOrDefault<ShopConfig>();
    EXPECT_TRUE(shop.IsShopActive);
    EXPECT_EQ(shop.DisplayFrequency, 2);
}

TEST_F(CohortStoreTest, BrokenStoreFallsBackToDefaultsWithALogLine) {
    // A cohort nested 300 000 levels deep: refused before anything recurses into it.
    const std::string deep =
        "{ \"cohorts\": { \"full\": " + std::string(300000, '[') + std::string(300000, ']') + "} }";
    // The too-deep text is listed twice because a row holds one fragment: one row looks for the
    // place in the file, the other for the reason.
    const BrokenStore cases[] = {
        {"missing file", std::nullopt, "full", "cannot be read"},
        {"not JSON", "{ \"cohorts\": { \"full\": ", "full", "malformed JSON"},
        {"nested too deep", deep, "full", "/cohorts/full/0/0/0/0"},
        {"nested too deep", deep, "full", "nesting deeper than 64 levels"},
        {"no cohorts object", "{ \"cohorts\": [1, 2] }", "full", "has no \"cohorts\" object"},
        {"unknown cohort", "{ \"cohorts\": { \"full\": {} } }", "beta", "has no cohort \"beta\""},
        {"cohort not an object", "{ \"cohorts\": { \"full\": true } }", "full", "has no cohort \"full\""},
    };
    for (const BrokenStore& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = c.text ? Write("store.json", *c.text) : (saveDir / "absent.json").string();
        engine::LogCapture log;
        CohortStore store;
        store.Load(path, c.cohort);
        EXPECT_TRUE(store.cohortName().empty());
        EXPECT_FALSE(store.Read<GameplayConfig>().Fever);
        EXPECT_TRUE(store.Read<ScoreConfig>().IsScoreActive);
        // One line however many records are read: the two Read calls above add none. The ASSERT
        // also stops the test before Errors()[0] is indexed in an empty list.
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find(path), std::string::npos);
        EXPECT_NE(log.Errors()[0].find(c.logged), std::string::npos) << log.Errors()[0];
    }
}

TEST_F(CohortStoreTest, BadFieldKeepsItsDefaultAndNamesFileAndField) {
    std::string path = Write("store.json", R"({ "cohorts": { "c": {
        "ScoreConfig": { "IsScoreActive": "no", "OnDigScoreCollected": 5, "OnDigScoreFrequency": 0.5,
                         "ScoreOnMoneyCollected": 4294967296, "Bogus": 1 },
        "ShopConfig": 3 } } })");
    engine::LogCapture log;
    CohortStore store;
    store.Load(path, "c");
    ScoreConfig score = store.Read<ScoreConfig>();
    EXPECT_TRUE(score.IsScoreActive);
    // A bad field costs only itself; the good fields of the same record are still applied.
    EXPECT_EQ(score.OnDigScoreCollected, 5);
    EXPECT_FLOAT_EQ(score.OnDigScoreFrequency, 0.5f);
    // 4294967296 is 2^32, which cut down to 32 bits would become 0. It has to be refused as out of
    // range, leaving the default of 1.
    EXPECT_EQ(score.ScoreOnMoneyCollected, 1);
    EXPECT_EQ(store.Read<ShopConfig>().DisplayFrequency, 2);
    auto errors = log.Errors();
    // One error each for the wrong type, the number out of range, the unknown field and the record
    // that is not an object.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_TRUE(log.Contains(path + ": ScoreConfig.IsScoreActive must be a boolean"));
    EXPECT_TRUE(log.Contains(path + ": ScoreConfig.ScoreOnMoneyCollected must be a whole number in range"));
    EXPECT_TRUE(log.Contains(path + ": ScoreConfig.Bogus is not a field of ScoreConfig"));
    EXPECT_TRUE(log.Contains("ShopConfig must be an object"));
}

TEST_F(CohortStoreTest, ValuesWaitUntilTheLayerIsReady) {
    auto settings = Settings();
    settings.initDelaySeconds = 1.0;
    Configure(settings);
    // Fever is off by default and on in the configured cohort, so its change from false to true
    // shows when the store's values start being served.
    EXPECT_FALSE(Zephrin::GetItemOrDefault<GameplayConfig>().Fever);
    rt.Run(61);
    EXPECT_TRUE(Zephrin::GetItemOrDefault<GameplayConfig>().Fever);
}
