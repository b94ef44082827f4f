// When the layer reports ready, and the connection watcher's calls.
#include "PublisherFixture.h"
#include "game/publisher/PlaneModeController.h"
#include "game/publisher/Zephrin.h"

using namespace game;

// Steps the runtime by hand and records what subscribers receive, to pin down when events arrive.
// Init-finished handlers are called from the frame loop, not from inside the subscribe call, and
// once each. Connection handlers need no frame: they run during registration or the toggle itself.
TEST_F(PublisherFixture, InitFinishedComesOnceOnALaterFrameAfterTheDelay) {
    auto settings = Settings();
    settings.initDelaySeconds = 0.5;
    Configure(settings);
    std::vector<double> calls;
    auto sub = Zephrin::SubscribeOnInitFinishedEvent([&](const InitResult& r) {
        EXPECT_TRUE(r.success);
        calls.push_back(engine::Time::unscaledTimeAsDouble());
    });
    engine::Time::SetTimeScale(0.0f);  // the layer runs on real time
    // Sixty steps of 0.1 s cover 6 s, far past the 0.5 s delay, so a repeated event would show in
    // the count.
    rt.Run(60, 0.1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0], 0.5, 1e-9);

    // Subscribing once the layer is ready still waits for the next frame.
    int late = 0;
    auto lateSub = Zephrin::SubscribeOnInitFinishedEvent([&](const InitResult&) { ++late; });
    EXPECT_EQ(late, 0);
    rt.Run(3);
    EXPECT_EQ(late, 1);

    int dropped = 0;
    auto droppedSub = Zephrin::SubscribeOnInitFinishedEvent([&](const InitResult&) { ++dropped; });
    Zephrin::UnSubscribeOnInitFinishedEvent(droppedSub);
    rt.Run(3);
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(PublisherFixture, DisconnectionHandlersFollowTheSimulatedConnection) {
    using Tamsor::Distribution::PlaneModeController;
    Configure(Settings());
    std::string seen;
    PlaneModeController::ToggleSimulatedDisconnection();  // lost before anyone listens
    PlaneModeController::RegisterToInGameDisconnection([&] { seen += "D"; }, [&] { seen += "R"; });
    PlaneModeController::ToggleSimulatedDisconnection();
    PlaneModeController::ToggleSimulatedDisconnection();
    PlaneModeController::UnregisterFromInGameDisconnection();
    PlaneModeController::ToggleSimulatedDisconnection();
    // The first D is delivered on registering, because the connection was already lost; the next
    // two toggles add R and D. The fourth comes after unregistering, so it restores the connection
    // without adding a letter.
    EXPECT_EQ(seen, "DRD");
    EXPECT_FALSE(PlaneModeController::IsDisconnected());
}
