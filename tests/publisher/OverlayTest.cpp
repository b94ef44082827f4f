// The publisher layer's overlays follow its state; the consent dialog takes the player's input
// until it is answered, and the answer is kept across runs.
#include "PublisherFixture.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/flow/ControlInput.h"
#include "game/publisher/AdSimulator.h"
#include "game/publisher/PublisherOverlay.h"
#include "game/publisher/Zephrin.h"

using namespace game;

// Runs frames with the publisher overlay in place and checks which panels are active. Calls on
// Zephrin, OfflinePublisher and AdSimulator change the layer's state, and the overlay takes it up
// while a frame runs, so a step comes between each change and the look at the panels. The input
// script is global, so the tests that install one remove it at their end.
TEST_F(PublisherFixture, OverlaysFollowTheLayerAndConsentIsAskedUntilAnswered) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 1));
        // A fresh runtime for each pass stands for a restart of the game. Both passes use the same
        // saveDir, which is how the answer given in the first reaches the second.
        engine::Runtime game;
        Configure(Settings());
        PublisherOverlay* overlay = PublisherOverlay::Create();
        game.Step(1.0 / 60);
        EXPECT_FALSE(overlay->banner()->activeSelf());
        EXPECT_FALSE(overlay->consent()->activeSelf());

        Zephrin::ShowBanner();
        Zephrin::ShowCrossPromo();
        // All three are requested before the same frame, which shows their priority: the dialog
        // holds back the cross promotion but not the banner. In the second pass this request opens
        // nothing.
        Zephrin::ShowGDPRBanner();
        game.Step(1.0 / 60);
        EXPECT_TRUE(overlay->banner()->activeSelf());
        EXPECT_EQ(overlay->consent()->activeSelf(), run == 0);  // answered in the first run
        EXPECT_EQ(OfflinePublisher::Get().modalOpen(), run == 0);
        EXPECT_EQ(overlay->crossPromo()->activeSelf(), run != 0);  // not over the dialog
        if (run == 0) {
            overlay->consentDialog()->declineButton()->Press();
            game.Step(1.0 / 60);
            EXPECT_FALSE(overlay->consent()->activeSelf());
            EXPECT_FALSE(OfflinePublisher::Get().modalOpen());
            EXPECT_EQ(OfflinePublisher::Get().state().consent, 2);
        }
        Zephrin::HideCrossPromo();
        game.Step(1.0 / 60);
        EXPECT_FALSE(overlay->crossPromo()->activeSelf());
    }
}

TEST_F(PublisherFixture, DevelopmentKeySimulatesALostConnectionAndTheNoticeFollows) {
    auto script = std::make_shared<engine::ScriptedInput>();
    engine::Input::UseScript(script);
    Configure(Settings());
    PublisherOverlay* overlay = PublisherOverlay::Create();
    EXPECT_EQ(PublisherOverlay::Create(), overlay);  // one per runtime
    rt.Step(1.0 / 60);
    EXPECT_FALSE(overlay->offlineNotice()->activeSelf());
    for (bool lost : {true, false}) {
        script->Push(engine::InputEvent::KeyDown(engine::Key::F8));
        rt.Step(1.0 / 60);
        script->Push(engine::InputEvent::KeyUp(engine::Key::F8));
        rt.Step(1.0 / 60);
        // Checked after the key is released, so it also shows that letting go does not toggle the
        // connection a second time.
        EXPECT_EQ(OfflinePublisher::Get().connectionLost(), lost);
        EXPECT_EQ(overlay->offlineNotice()->activeSelf(), lost);
    }
    engine::Input::UseScript(nullptr);
}

TEST_F(PublisherFixture, InALandscapeWindowThePanelsScaleByTheScreensHeight) {
    Configure(Settings());
    PublisherOverlay* overlay = PublisherOverlay::Create();
    auto* canvas = overlay->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    struct Case {
        int width, height;
        float scale;  // against the 1080 x 1920 reference
    };
    // The expected scale is the smaller of width / 1080 and height / 1920. For 960 x 540 these are
    // 0.89 and 0.28, so the height decides; for 1080 x 2400 they are 1.0 and 1.25, so the width
    // does.
    for (const Case& c : {Case{540, 960, 0.5f}, Case{960, 540, 540.0f / 1920.0f}, Case{1080, 2400, 1.0f}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // The resize is only queued here; frames have to run before the canvas shows the new
        // scale.
        engine::Input::System().QueueDeviceEvent(engine::InputEvent::Resize(c.width, c.height));
        rt.Run(2);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-3f);
    }
}

TEST_F(PublisherFixture, AnAdvertOnTheScreenTakesThePlayersInputUntilItCloses) {
    auto script = std::make_shared<engine::ScriptedInput>();
    engine::Input::UseScript(script);
    // Consent is answered beforehand, because an open dialog would take the pointer too and spoil
    // the first check.
    Configure(Settings()).AnswerConsent(true);
    PublisherOverlay::Create();
    rt.Step(1.0 / 60);
    const ControlInput& input = ControlInput::Current();
    // Presses or releases the pointer and runs one frame, so that input already holds the result
    // when the call returns.
    auto hold = [&](bool down) {
        script->Push(down ? engine::InputEvent::PointerDown(Vector2(100, 100))
                          : engine::InputEvent::PointerUp(Vector2(100, 100)));
        rt.Step(1.0 / 60);
    };
    hold(true);
    EXPECT_TRUE(input.Pointer());
    hold(false);

    // Starts as true, so the final check passes only if the callback really ran and reported
    // false.
    bool watched = true;
    AdSimulator::Get().ShowRewardedVideo([&](bool completed) { watched = completed; });
    rt.Step(1.0 / 60);
    ASSERT_TRUE(AdSimulator::Get().rewardedShowing());
    hold(true);
    EXPECT_FALSE(input.PointerDown());
    EXPECT_FALSE(input.Pointer());
    hold(false);

    AdSimulator::Get().CloseRewardedVideo();
    rt.Step(1.0 / 60);
    rt.Step(1.0 / 60);
    EXPECT_FALSE(AdSimulator::Get().anyShowing());
    EXPECT_FALSE(watched);  // closed before its end
    hold(true);
    EXPECT_TRUE(input.Pointer());
    hold(false);
    engine::Input::UseScript(nullptr);
}
