// The controller: what a press, a hold, a release and a slide raise while playing, and how the
// locks and their timers suppress them.
#include <gtest/gtest.h>

#include <string>

#include "game/flow/ControlInput.h"
#include "game/flow/Controler.h"
#include "game/flow/MenuManager.h"

using namespace game;

namespace {
// Runs a controller on scripted input and writes one letter per raised event into a string, so an
// expectation such as "FJS" checks the kind, the number and the order of events at once.
struct ControlerTest : ::testing::Test {
    // Declared first and so destroyed last: the subscriptions below are released while the runtime
    // still exists.
    Runtime rt;
    std::shared_ptr<ScriptedControlInput> input = std::make_shared<ScriptedControlInput>();
    MenuManager* menus = nullptr;
    Controler* controler = nullptr;
    std::string events;
    Subscriptions subs;

    void SetUp() override {
        // The scripted source is in place before the controller exists, so no frame can read
        // another input.
        ControlInput::Use(input);
        menus = GameObject::Create("Menus")->AddComponent<MenuManager>();
        controler = GameObject::Create("Controls")->AddComponent<Controler>();
        subs += controler->onJumpForward.Subscribe([this] { events += "F"; });
        subs += controler->onJump.Subscribe([this] { events += "J"; });
        subs += controler->onShrink.Subscribe([this] { events += "S"; });
        subs += controler->onGrow.Subscribe([this] { events += "G"; });
        // The controller raises its press events only in the GAME menu, so the tests start there.
        menus->ChangeMenu(MenuType::GAME);
    }
    // The input source is shared by the whole process; without this a later test would go on
    // reading this fixture's script.
    void TearDown() override { ControlInput::Use(nullptr); }

    // One frame with the pointer held (or not) at a pixel position.
    void Frame(bool held, Vector2 at = Vector2(270, 480)) {
        input->Set(held, at);
        rt.Step(1.0 / 60);
    }
    // Hands out the letters and clears them, so each expectation sees only what happened since the
    // one before.
    std::string Take() { return std::exchange(events, ""); }
};
}  // namespace

TEST_F(ControlerTest, TapJumpsShrinksAndGrowsOnlyWhilePlayingAndUnlocked) {
    Frame(true, Vector2(100, 200));
    // All three events belong to the frame of the press. The held frame after it adds nothing, and
    // the release adds the single G.
    EXPECT_EQ(Take(), "FJS");
    Frame(true);
    Frame(false);
    EXPECT_EQ(Take(), "G");

    controler->LockControls();
    Frame(true, Vector2(405, 720));
    Frame(false);
    EXPECT_EQ(Take(), "");
    // Positions are fractions of the screen measured from its centre: 405 of 540 pixels is 0.75,
    // less 0.5 leaves 0.25, and 720 of 960 gives the same.
    EXPECT_EQ(controler->startSlidePosition(), Vector2(0.25f, 0.25f));  // recorded even while locked

    controler->UnlockControls();
    // The controls are unlocked again here, so it is the menu alone that silences the tap.
    menus->ChangeMenu(MenuType::START);
    Frame(true);
    Frame(false);
    EXPECT_EQ(Take(), "");
}

TEST_F(ControlerTest, SpaceKeyIsTheFingersTwin) {
    // The third argument is the Space key; the pointer stays up in both frames, so the events can
    // come only from the key.
    input->Set(false, Vector2(), true);
    rt.Step(1.0 / 60);
    input->Set(false, Vector2(), false);
    rt.Step(1.0 / 60);
    EXPECT_EQ(Take(), "FJSG");
}

// Each case makes a timed call at 0 s and perhaps a second one at 0.5 s, then reads the lock at
// four moments. In "lock 1 s then for ever" the first timer would unlock at 1 s; the lock still
// standing at 1.5 s shows that the second call dropped it.
TEST_F(ControlerTest, LockTimersAreReplacedByTheLatestCall) {
    struct Case {
        const char* what;
        void (*first)(Controler&);
        void (*atHalfSecond)(Controler&);
        bool lockedAt[4];  // at 0.25, 0.75, 1.5 and 2.5 s
    };
    // A timed lock ends unlocked and a timed unlock ends locked: "unlock for 2 s" is open at 1.5 s
    // and locked at 2.5 s.
    const Case cases[] = {
        {"lock 1 s", [](Controler& c) { c.LockControls(1); }, nullptr, {true, true, false, false}},
        {"lock 1 s then for ever",
         [](Controler& c) { c.LockControls(1); },
         [](Controler& c) { c.LockControls(); },
         {true, true, true, true}},
        {"unlock for 2 s", [](Controler& c) { c.UnlockControls(2); }, nullptr, {false, false, false, true}},
        {"lock 1 s then unlock",
         [](Controler& c) { c.LockControls(1); },
         [](Controler& c) { c.UnlockControls(); },
         {true, false, false, false}},
    };
    const double checks[] = {0.25, 0.75, 1.5, 2.5};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The checks count from 0 s, so each case needs a runtime of its own with a new clock.
        Runtime run;
        auto* controls = GameObject::Create("Controls")->AddComponent<Controler>();
        c.first(*controls);
        bool halfDone = false;
        for (int i = 0; i < 4; ++i) {
            // The small tolerance absorbs the rounding of many added sixtieths: 0.25 s is meant to
            // be reached after exactly 15 steps, not 16.
            while (Time::timeAsDouble() < checks[i] - 1e-9) {
                // Tested before the step, so the second call falls at 0.5 s, and halfDone keeps it
                // from being repeated in later frames.
                if (!halfDone && c.atHalfSecond && Time::timeAsDouble() >= 0.5 - 1e-9) {
                    c.atHalfSecond(*controls);
                    halfDone = true;
                }
                run.Step(1.0 / 60);
            }
            EXPECT_EQ(controls->controlsLocked(), c.lockedAt[i]) << "at " << checks[i] << " s";
        }
    }
}

TEST_F(ControlerTest, FingerHeldThroughALockClosesTheKnifeInTheFirstUnlockedFrame) {
    controler->LockControls(1);
    int shrinkFrame = -1;
    // Taken inside the frame that raises the event, whereas the loop below reads the lock only
    // after a frame has ended.
    auto sub = controler->onShrink.Subscribe([&] { shrinkFrame = static_cast<int>(Time::frameCount()); });
    int unlockedFrame = -1;
    while (Time::timeAsDouble() < 1.5) {
        Frame(true);
        if (unlockedFrame < 0 && !controler->controlsLocked())
            unlockedFrame = static_cast<int>(Time::frameCount());
    }
    // Stops here if the lock never opened, since the comparison below would then rest on the
    // starting value -1.
    ASSERT_GT(unlockedFrame, 0);
    // The timer opens the lock in the course of one frame; the finger, down all the time, counts
    // as a press in the next one, without having to be lifted first.
    EXPECT_EQ(shrinkFrame, unlockedFrame + 1);
    EXPECT_TRUE(controler->isShrinkRequested());
}

// The tilt target is the horizontal slide times -90: 0.25 of the width gives -22.5. The smoothed
// tilt runs after that target, and the events carry the smoothed value.
TEST_F(ControlerTest, QuarterScreenSlideGivesTiltTargetMinus22Point5) {
    Vector2 lastSlide;
    bool lastHeld = false;
    std::vector<float> tilts;
    auto slideSub = controler->onSlide.Subscribe([&](Vector2 s, bool held) {
        lastSlide = s;
        lastHeld = held;
    });
    auto tiltSub = controler->onTwist.Subscribe([&](float t) { tilts.push_back(t); });
    Frame(true, Vector2(270, 480));
    Frame(true, Vector2(405, 480));  // a quarter of 540 pixels to the right
    EXPECT_FLOAT_EQ(controler->slide().x, 0.25f);
    EXPECT_FLOAT_EQ(controler->smoothTiltTarget(), -22.5f);
    EXPECT_FLOAT_EQ(lastSlide.x, 0.25f);
    EXPECT_TRUE(lastHeld);
    // Three seconds in the same place give the smoothed tilt time to come within 0.05 of its
    // target.
    for (int i = 0; i < 180; ++i)
        Frame(true, Vector2(405, 480));
    EXPECT_NEAR(controler->smoothTilt(), -22.5f, 0.05f);
    ASSERT_FALSE(tilts.empty());
    EXPECT_EQ(tilts.back(), controler->smoothTilt());

    // After release the slide stays, the target returns to 0 once the reset delay has passed.
    Frame(false);
    EXPECT_FALSE(lastHeld);
    EXPECT_FLOAT_EQ(lastSlide.x, 0.25f);
    // Counted from the release frame, 12 more frames make 0.2 s and the target still stands; the
    // two frames after them make about 0.233 s, by which time it must be 0.
    for (int i = 0; i < 12; ++i)
        Frame(false);  // 0.2 s
    EXPECT_FLOAT_EQ(controler->smoothTiltTarget(), -22.5f);
    Frame(false);
    Frame(false);
    EXPECT_FLOAT_EQ(controler->smoothTiltTarget(), 0.0f);
}

// Both timed calls set their state at once and use the timer only to reverse it. With the timer
// cancelled, the state set first has to remain, so the expected value equals the loop variable.
TEST_F(ControlerTest, DisablingCancelsThePendingLockTimer) {
    for (bool lock : {true, false}) {
        SCOPED_TRACE(lock ? "timed lock" : "timed unlock");
        if (lock)
            controler->LockControls(1.0f);
        else
            controler->UnlockControls(1.0f);
        controler->SetEnabled(false);
        rt.Run(90);  // past the timer
        EXPECT_EQ(controler->controlsLocked(), lock);
        controler->SetEnabled(true);
        rt.Run(90);
        EXPECT_EQ(controler->controlsLocked(), lock) << "the cancelled timer never comes back";
        // The cancelled lock would otherwise stay in force in the second round.
        controler->UnlockControls();
    }
}

// Finger and key are merged into one pressed state, so two presses in a frame give one "FJS" and
// not two.
TEST_F(ControlerTest, PointerAndSpacePressedInOneFrameJumpOnce) {
    input->Set(true, Vector2(270, 480), true);
    rt.Step(1.0 / 60);
    EXPECT_EQ(Take(), "FJS");
}
