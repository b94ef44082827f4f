// Delayers: counting down, reporting, skipping, pausing, cancelling and completing; the countdown
// display; reading JSON arrays.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/util/CountDown.h"
#include "game/util/DelayManager.h"
#include "game/util/JsonHelper.h"

using namespace engine;
using namespace game;

namespace {
// A delayer of 1 s on a 0.1 s frame clock, with every event written down in order.
struct DelayScene {
    // Building the delayer does not start it, so the subscriptions are in place before a test
    // calls Begin.
    DelayScene() {
        delayer.Reset(DelayManager::CreateDelayer([this] { events.push_back("action"); }, 1.0f));
        // Kept beside the delayer so a test can ask whether the object is gone: the Ref tests
        // false after destruction.
        object = delayer->gameObject();
        subs += delayer->OnDelayCompleted.Subscribe([this] { events.push_back("completed"); });
        subs += delayer->OnActionStart.Subscribe([this] { events.push_back("action start"); });
        subs += delayer->OnActionCompleted.Subscribe([this] { events.push_back("action completed"); });
        subs += delayer->OnDelaySkipped.Subscribe([this] { events.push_back("skipped"); });
        subs += delayer->OnDelayCancelled.Subscribe([this] { events.push_back("cancelled"); });
        subs += delayer->OnDelayRunning.Subscribe([this](float v) { reports.push_back(v); });
    }
    void Step(int frames = 1) { rt.Run(frames, 0.1); }
    // Declared first: it exists before the constructor body creates the delayer, and it is
    // destroyed after the other members.
    Runtime rt;
    Ref<DelayAction> delayer;
    Ref<GameObject> object;
    std::vector<std::string> events;
    std::vector<float> reports;
    // Declared last, so it is destroyed first, while the vectors written by the callbacks still
    // exist.
    Subscriptions subs;
};
// The end of the delay is reported before the action runs. A skipped run gives the same four
// entries after "skipped".
const std::vector<std::string> kCompleted = {"completed", "action start", "action", "action completed"};
}  // namespace

TEST(DelayTest, ADelayerWaitsForBeginThenCompletesInOrderAndGoes) {
    DelayScene s;
    EXPECT_EQ(s.object->name(), "Delayer : Pending");
    EXPECT_EQ(s.delayer->state(), DelayState::WaitToStart);
    EXPECT_EQ(s.delayer->timeScale(), TimeScale::Unscaled);
    s.Step(20);
    EXPECT_TRUE(s.events.empty());  // never begun, never runs
    s.delayer->Begin();
    s.Step(5);
    EXPECT_NEAR(s.delayer->progress(), 0.5f, 1e-4f);
    EXPECT_TRUE(s.events.empty());
    // Eleven frames in all, 1.1 s against a delay of 1 s, so the result does not hang on how ten
    // steps of 0.1 add up.
    s.Step(6);
    EXPECT_EQ(s.events, kCompleted);
    EXPECT_FALSE(s.object);  // destroyed at the end of that frame
}

TEST(DelayTest, SkippedPausedAndCancelledDelayers) {
    struct Case {
        const char* name;
        std::function<void(DelayScene&)> act;  // after 0.4 s of running
        // Zero for the direct Skip: its events must be there when the call returns, and the object
        // still exists because no frame has ended since. The conditions given to SkipIf and
        // CancelIf get one frame to be tested.
        int framesAfter;
        std::vector<std::string> expected;
        bool gone;
    };
    const Case cases[] = {
        {"skipped by its test",
         [](DelayScene& s) { s.delayer->SkipIf([] { return true; }); },
         1,
         {"skipped", "completed", "action start", "action", "action completed"},
         true},
        {"skipped by a call",
         [](DelayScene& s) { s.delayer->Skip(); },
         0,
         {"skipped", "completed", "action start", "action", "action completed"},
         false},
        {"cancelled by its test",
         [](DelayScene& s) { s.delayer->CancelIf([] { return true; }); },
         1,
         {"cancelled"},
         true},
        {"cancelled by a call", [](DelayScene& s) { s.delayer->Cancel(); }, 1, {"cancelled"}, true},
        {"paused for 3 s", [](DelayScene& s) { s.delayer->Pause(); }, 30, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DelayScene s;
        s.delayer->Begin();
        s.Step(4);
        c.act(s);
        s.Step(c.framesAfter);
        EXPECT_EQ(s.events, c.expected);
        EXPECT_EQ(!s.object, c.gone);
        // The Ref is tested before state() because some rows have already lost their delayer. Only
        // the paused row goes in.
        if (s.delayer && s.delayer->state() == DelayState::Paused) {
            EXPECT_NEAR(s.delayer->elapsed(), 0.4f, 1e-4f);
            s.delayer->Resume();
            // 0.4 s before the pause and 0.5 s after it make 0.9 s; the sixth frame reaches 1 s.
            // The paused 3 s do not count.
            s.Step(5);
            EXPECT_TRUE(s.events.empty());
            s.Step(1);
            EXPECT_EQ(s.events, kCompleted);
        }
    }
}

TEST(DelayTest, ReportsComeOncePerIntervalWithTheTimeLeftAndFollowTheTimeScale) {
    DelayScene s;
    s.delayer->SetDelay(3.5f).Frequency(1.0f).Timescale(TimeScale::Scaled).Begin();
    // 28 frames of 0.125 s make 3.5 s, the whole delay.
    s.rt.Run(28, 0.125);  // frames that add up exactly
    ASSERT_EQ(s.reports.size(), 4u);
    // Each report holds the time left: 3.5 - 0.125 = 3.375 after the first frame, then 3.5 - 1 =
    // 2.5 and so on.
    const float expected[] = {3.375f, 2.5f, 1.5f, 0.5f};  // first running frame, then at 1, 2, 3 s
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(s.reports[i], expected[i], 1e-4f);
    EXPECT_EQ(s.events, kCompleted);

    // A scaled delayer waits while the game is paused; an unscaled one does not.
    for (TimeScale scale : {TimeScale::Scaled, TimeScale::Unscaled}) {
        DelayScene p;
        p.delayer->Timescale(scale).Begin();
        Time::SetTimeScale(0.0f);
        // 1.5 s of frames outlast the 1 s delay, so the unscaled delayer has finished while the
        // scaled one has not moved.
        p.Step(15);
        Time::SetTimeScale(1.0f);
        EXPECT_EQ(p.events.empty(), scale == TimeScale::Scaled);
    }
}

TEST(DelayTest, CountDownShowsSecondsLeftAndTurnsYellowWhenTapped) {
    Runtime rt;
    auto script = std::make_shared<ScriptedInput>();
    Input::UseScript(script);
    GameObject* canvas = RectTransform::CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* countdown = RectTransform::CreateObject("CountDown", canvas->transform());
    Text* text = RectTransform::CreateObject("Timer", countdown->transform())->AddComponent<Text>();
    text->SetColor(Color::white);
    countdown->AddComponent<CountDown>();
    rt.Run(3);
    EXPECT_EQ(text->text(), "10\ntap to skip");
    rt.Run(60 * 3);
    EXPECT_EQ(text->text(), "7\ntap to skip");
    script->Push(InputEvent::PointerDown(Vector2(10, 10)));
    rt.Run(2);
    EXPECT_EQ(text->text(), "TIME'S UP");
    EXPECT_EQ(text->color(), Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
    // The script was installed through a static call; clearing it keeps it from feeding later
    // tests.
    Input::UseScript(nullptr);
}

namespace {
// Fields hands the visitor each JSON key together with the member to fill.
struct Score {
    int value = 0;
    std::string name;
    template <class V>
    void Fields(V& v) {
        v("value", value);
        v("name", name);
    }
};
}  // namespace

TEST(DelayTest, JsonArraysReadAsLists) {
    EXPECT_EQ(JsonHelper::getJsonArray<int>("[1,2,3]"), (std::vector<int>{1, 2, 3}));
    // The second object has no name, and its value must still be read.
    auto scores = JsonHelper::getJsonArray<Score>(R"([{"value":12,"name":"a"},{"value":40}])");
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_EQ(scores[0].name, "a");
    EXPECT_EQ(scores[1].value, 40);
    // A cut-off array gives an empty list, not the 1 that came before the cut.
    EXPECT_TRUE(JsonHelper::getJsonArray<int>("[1,").empty());
}
