// When the configuration records are filled: by the publisher layer's ready report, or by the
// 5 s real-time emergency delay when the layer is late, exactly once either way.
#include "engine/platform/Application.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/publisher/Zephrin.h"
#include "publisher/PublisherFixture.h"

using namespace game;

namespace {
// One race between the publisher layer and the emergency delay. The load time is the smaller of
// the publisher's delay and 5, and cohort values are expected only when the layer comes first.
struct Timing {
    double publisherDelay;
    float timeScale;
    double loadedAt;    // real seconds
    bool cohortValues;  // the player's cohort (full) rather than the built-in defaults
};

struct RemoteConfigLoaderTest : PublisherFixture {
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

TEST_F(RemoteConfigLoaderTest, RecordsLoadOnceWhenTheLayerIsReadyOrAfterFiveRealSeconds) {
    // The layer wins the first row at 2 s. In the others it would need 6 s, so the delay wins at 5
    // s. The last row stops game time, which shows that the delay counts real time.
    const Timing cases[] = {
        {2.0, 1.0f, 2.0, true},
        {6.0, 1.0f, 5.0, false},
        {6.0, 0.0f, 5.0, false},
    };
    for (const Timing& c : cases) {
        SCOPED_TRACE("publisher ready after " + std::to_string(c.publisherDelay) + " s, time scale " +
                     std::to_string(c.timeScale));
        RemoteConfigLoader::ResetRecords();
        // The expected times count from zero, so each case needs its own runtime. On a shared
        // clock the second case would begin at about 8 s and its loop would not run at all.
        engine::Runtime run;
        auto settings = Settings();
        settings.initDelaySeconds = c.publisherDelay;
        OfflinePublisher& layer = OfflinePublisher::Get();
        layer.Configure(settings);
        auto* loader = engine::GameObject::Create("Config")->AddComponent<RemoteConfigLoader>();
        std::vector<double> raised;
        auto sub = loader->SubscribeOnInitFinishedEvent([&] {
            raised.push_back(engine::Time::unscaledTimeAsDouble());
            // Listeners may read the records as soon as they are called, so the records must be
            // filled before the event is raised.
            EXPECT_TRUE(RemoteConfigLoader::IsLoaded());
        });
        engine::Time::SetTimeScale(c.timeScale);
        // The loop runs on unscaled time, as scaled time would never advance in the stopped case.
        // Going on to 8 s lets the layer's late report at 6 s arrive, so a second raise would be
        // counted.
        while (engine::Time::unscaledTimeAsDouble() < 8.0)
            run.Step(1.0 / 60);

        ASSERT_EQ(raised.size(), 1u);
        EXPECT_GE(raised[0], c.loadedAt - 1e-9);
        // The load may fall up to one and a half frames late: for 5 s, anything below 5.025 s
        // passes. The tiny margin on the lower bound absorbs rounding from adding up frame times.
        EXPECT_LT(raised[0], c.loadedAt + 1.5 / 60);
        // One flag from each of three records, so a fill that reached only some of them fails.
        EXPECT_EQ(RemoteConfigLoader::GameplayConfig.Fever, c.cohortValues);
        EXPECT_EQ(RemoteConfigLoader::LevelDesignConfig.BonusLevel, c.cohortValues);
        EXPECT_EQ(RemoteConfigLoader::VisualConfig.WoodChipsFx, c.cohortValues);

        // The ad conditions are the same in every row: the layer must receive them even when the
        // records hold the built-in defaults.
        ASSERT_TRUE(layer.interstitialConditionsSet);
        const InterstitialConditions& ads = layer.interstitialConditions;
        EXPECT_EQ(ads.delayInSecondsBeforeFirstInterstitialAd, 30);
        EXPECT_EQ(ads.delayInSecondsBetweenInterstitialAds, 1);
        EXPECT_EQ(ads.maxGamesBetweenInterstitialAds, 1);
        EXPECT_EQ(ads.delayInSecondsBetweenRewardedVideoAndInterstitial, -1);
        EXPECT_EQ(ads.delayInSecondsBeforeSessionFirstInterstitial, -1);
        EXPECT_EQ(ads.delayInSecondsBetweenAppOpenAdAndInterstitial, -1.0);
        EXPECT_EQ(ads.cumulativeDelayInSecondsBeforeFirstInterstitialAd, -1);
    }
}

TEST_F(RemoteConfigLoaderTest, LoaderSurvivesSceneLoadsAndASecondOneStepsAside) {
    OfflinePublisher::Get().Configure(Settings());
    auto* first = engine::GameObject::Create("Config")->AddComponent<RemoteConfigLoader>();
    EXPECT_EQ(RemoteConfigLoader::Instance, first);
    EXPECT_TRUE(first->gameObject()->scene()->persistent());
    // Held through a Ref because this component is expected to be destroyed. The Ref then tests
    // false, where a raw pointer would dangle.
    engine::Ref<RemoteConfigLoader> second =
        engine::GameObject::Create("Config again")->AddComponent<RemoteConfigLoader>();
    int raised = 0;
    auto sub = first->SubscribeOnInitFinishedEvent([&] { ++raised; });
    rt.Run(3);
    EXPECT_EQ(RemoteConfigLoader::Instance, first);
    EXPECT_FALSE(second);
    // The loader that stepped aside must not make the first one raise its event again.
    EXPECT_EQ(raised, 1);
}

TEST_F(RemoteConfigLoaderTest, DevelopmentReferencesReplaceRemoteValuesOnlyInTheEditor) {
    struct Case {
        engine::RuntimePlatform platform;
        bool overLoad;
        bool expectReferences;
    };
    const Case cases[] = {
        {engine::RuntimePlatform::LinuxEditor, true, true},
        {engine::RuntimePlatform::LinuxEditor, false, false},
        {engine::RuntimePlatform::LinuxPlayer, true, false},
    };
    // The platform is a process-wide setting, so it is kept here and put back after the last case.
    const engine::RuntimePlatform original = engine::Application::platform();
    auto references = std::make_shared<RemoteConfigReferences>();
    references->ScoreConfig.OnDigScoreCollected = 7;  // the publisher's cohorts never say 7
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::Application::PlatformName(c.platform)) +
                     (c.overLoad ? " override" : ""));
        engine::Application::SetPlatform(c.platform);
        RemoteConfigLoader::ResetRecords();
        engine::Runtime run;
        OfflinePublisher::Get().Configure(Settings());
        auto* loader = engine::GameObject::Create("Config")->AddComponent<RemoteConfigLoader>();
        // These fields are set after the component is added but before any frame runs, which is
        // early enough because the records are filled during the frames that follow.
        loader->overLoadRemoteSettings = c.overLoad;
        loader->m_RemoteConfigReferences = references;
        run.Run(3);
        ASSERT_TRUE(RemoteConfigLoader::IsLoaded());
        // The 7 appears only in the first row. In the player the override flag has no effect, and
        // the cohort's 1 is kept.
        EXPECT_EQ(RemoteConfigLoader::ScoreConfig.OnDigScoreCollected, c.expectReferences ? 7 : 1);
        // The references change only the score value and leave Fever off, so Fever being off shows
        // that the gameplay record was replaced too.
        EXPECT_EQ(RemoteConfigLoader::GameplayConfig.Fever, !c.expectReferences);  // the full cohort has it
    }
    engine::Application::SetPlatform(original);
}

TEST_F(RemoteConfigLoaderTest, TheWayThatLostNeverRunsLater) {
    // After the records are filled the test forgets the load, as a new process would: only a
    // second fill could set them again, and neither the 5 s delay (after the layer won) nor the
    // layer's report (after the delay won) may come.
    for (double publisherDelay : {1.0, 6.0}) {
        SCOPED_TRACE("publisher ready after " + std::to_string(publisherDelay) + " s");
        RemoteConfigLoader::ResetRecords();
        engine::Runtime run;
        auto settings = Settings();
        settings.initDelaySeconds = publisherDelay;
        OfflinePublisher::Get().Configure(settings);
        auto* loader = engine::GameObject::Create("Config")->AddComponent<RemoteConfigLoader>();
        int raised = 0;
        auto sub = loader->SubscribeOnInitFinishedEvent([&] { ++raised; });
        // Ends on the frame that fills the records, about 1 s for the first delay and 5 s for the
        // second. The 8 s limit only keeps a load that never comes from looping forever.
        while (!RemoteConfigLoader::IsLoaded() && engine::Time::unscaledTimeAsDouble() < 8.0)
            run.Step(1.0 / 60);
        ASSERT_EQ(raised, 1);
        RemoteConfigLoader::ResetRecords();
        // Running to 9 s passes the moment at which the losing way would have come: 5 s in the
        // first case, 6 s in the second.
        while (engine::Time::unscaledTimeAsDouble() < 9.0)
            run.Step(1.0 / 60);
        EXPECT_FALSE(RemoteConfigLoader::IsLoaded());
        EXPECT_EQ(raised, 1);
    }
}
