// Start-up: the game scene loads only once the configuration is ready, the loading bar hears
// the progress until the load is done, then the banner (and from level 1 on the cross-promotion)
// are requested; and a lost connection pauses the game.
#include "TempSaves.h"
#include "engine/storage/Prefs.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/flow/PlaneModeFighterManager.h"
#include "game/flow/Preload.h"
#include "game/publisher/PlaneModeController.h"
#include "publisher/PublisherFixture.h"

using namespace game;

namespace {
struct StartupTest : PublisherFixture {
    flowtest::TempSaves saves;
    std::shared_ptr<AsyncOperation> load;
    std::vector<std::string> requested;

    void SetUp() override {
        PublisherFixture::SetUp();
        RemoteConfigLoader::ResetRecords();
    }
    void TearDown() override {
        RemoteConfigLoader::ResetRecords();
        PublisherFixture::TearDown();
    }

    // The start-up scene: the configuration loader and the preloader, publisher ready after `delay`.
    void BuildStartup(double delay) {
        auto settings = Settings();
        settings.initDelaySeconds = delay;
        Configure(settings);
        // In the runtime being built: the replacement goes with it.
        SceneLoader::Install([this](const std::string& scene) {
            requested.push_back(scene);
            load = std::make_shared<AsyncOperation>();
            return load;
        });
        GameObject::Create("Config")->AddComponent<RemoteConfigLoader>();
        GameObject::Create("Preload")->AddComponent<Preload>()->m_MainScene = "Game";
    }
};
}  // namespace

TEST_F(StartupTest, GameSceneLoadsAfterTheConfigurationWithProgressUntilDone) {
    for (int level : {0, 1}) {
        SCOPED_TRACE("level " + std::to_string(level));
        engine::Runtime run;
        Prefs::SetInt("levelNumber", level);
        RemoteConfigLoader::ResetRecords();
        requested.clear();
        BuildStartup(0.5);
        std::vector<float> progress;
        auto sub = Preload::OnSceneLoading.Subscribe([&](float p) { progress.push_back(p); });

        while (requested.empty() && Time::unscaledTimeAsDouble() < 2.0)
            run.Step(1.0 / 60);
        ASSERT_EQ(requested, std::vector<std::string>{"Game"});
        EXPECT_TRUE(RemoteConfigLoader::IsLoaded());
        EXPECT_GE(Time::unscaledTimeAsDouble(), 0.5);

        for (float p : {0.2f, 0.5f, 0.9f}) {
            load->SetProgress(p);
            run.Step(1.0 / 60);
        }
        EXPECT_FALSE(OfflinePublisher::Get().bannerShown);
        load->SetProgress(1.0f);
        load->Finish();
        const size_t reported = progress.size();
        run.Run(5);
        EXPECT_EQ(progress.size(), reported);
        EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
        EXPECT_EQ(progress.back(), 0.9f);
        EXPECT_TRUE(OfflinePublisher::Get().bannerShown);
        EXPECT_EQ(OfflinePublisher::Get().crossPromoShown, level > 0);
    }
}

TEST_F(StartupTest, LostConnectionPausesTheGame) {
    using Tamsor::Distribution::PlaneModeController;
    Configure(Settings());
    GameObject* holder = GameObject::Create("PlaneMode");
    holder->AddComponent<PlaneModeFighterManager>();
    rt.Step(1.0 / 60);
    PlaneModeController::ToggleSimulatedDisconnection();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    PlaneModeController::ToggleSimulatedDisconnection();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Destroy(holder);
    rt.Step(1.0 / 60);
    PlaneModeController::ToggleSimulatedDisconnection();
    EXPECT_EQ(Time::timeScale(), 1.0f);
}
