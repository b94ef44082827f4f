// Sequences: start values read when a nested tween's turn comes, the layout rules, callbacks,
// infinite intervals, loops, and killing (pending callbacks never run).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"

using namespace engine;

namespace {

class SequenceTest : public TweenFixture {
protected:
    // "Scale to 1.3, then back to 1" on the float channel.
    Sequence Pulse() {
        value = 1.0f;
        return NewSequence()
            .Append(FloatTo(1.3f, 0.25f).SetEase(Ease::Linear))
            .Append(FloatTo(1.0f, 0.5f).SetEase(Ease::Linear));
    }
};

// A timed action as the game keeps them: a wait, then a call; a new one replaces the pending one.
struct TimedAction {
    Sequence pending;
    void Start(float wait, std::function<void()> action) {
        pending.Kill();
        pending = NewSequence().AppendInterval(wait).AppendCallback(std::move(action));
    }
};

}  // namespace

TEST_F(SequenceTest, PulseReadsEachStartWhenItsTurnComes) {
    Sequence s = Pulse();
    Frames(1);
    EXPECT_FLOAT_EQ(value, 1.15f);
    Frames(3);  // 0.5 s: the second tween started from 1.3, a quarter of the way is 0.25 s in
    EXPECT_FLOAT_EQ(value, 1.15f);
    EXPECT_FLOAT_EQ(s.Duration(), 0.75f);
    Frames(2);
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(s.IsComplete());

    // One long frame across the joint finishes the first tween before the second one starts.
    Runtime local;
    float v = 1.0f;
    auto get1 = [&] { return v; };
    auto set1 = [&](float x) { v = x; };
    NewSequence()
        .Append(To(get1, set1, 1.3f, 0.25f).SetEase(Ease::Linear))
        .Append(To(get1, set1, 1.0f, 0.5f).SetEase(Ease::Linear));
    local.Step(0.3);
    EXPECT_FLOAT_EQ(v, 1.3f - 0.3f * 0.1f);
}

TEST_F(SequenceTest, LayoutOfAppendJoinInsertAndPrepend) {
    std::vector<std::string> log;
    auto mark = [&](const char* name) {
        return [&log, name] { log.push_back(std::string(name) + "@" + std::to_string(Time::time())); };
    };
    float a = 0, b = 0, c = 0, d = 0;
    auto channel = [](float& x) { return To([&x] { return x; }, [&x](float v) { x = v; }, 1.0f, 0.25f); };
    Sequence s = NewSequence()
                     .Append(channel(a).OnStart(mark("a")))                 // 0 .. 0.25
                     .Join(channel(b).SetDelay(0.125f).OnStart(mark("b")))  // starts with a, after its delay
                     .AppendCallback(mark("call"))                          // 0.375
                     .Insert(1.0f, channel(c).OnStart(mark("c")))           // 1 .. 1.25
                     .Append(channel(d).OnStart(mark("d")))                 // 1.25 .. 1.5
                     .InsertCallback(0.5f, mark("inserted"))
                     .PrependInterval(0.25f);  // everything 0.25 later
    EXPECT_FLOAT_EQ(s.Duration(), 1.75f);
    Frames(16);
    EXPECT_EQ(log, (std::vector<std::string>{"a@0.250000", "b@0.375000", "call@0.625000", "inserted@0.750000",
                                             "c@1.250000", "d@1.500000"}));
    EXPECT_TRUE(s.IsComplete());
}

TEST_F(SequenceTest, IntervalThenCallbackRunsOnceOnTime) {
    int calls = 0;
    Sequence s = NewSequence().AppendInterval(0.5f).AppendCallback([&] { ++calls; });
    Frames(3);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(s.IsActive());
    Frames(4);
    EXPECT_EQ(calls, 1);
}

TEST_F(SequenceTest, StartingANewTimedActionCancelsThePendingOne) {
    TimedAction reset;
    std::vector<std::string> calls;
    reset.Start(1.0f, [&] { calls.push_back("first"); });
    Frames(4);
    reset.Start(1.0f, [&] { calls.push_back("second"); });
    Frames(7);
    EXPECT_TRUE(calls.empty());
    Frames(1);  // 1 s after the second start
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
    Frames(16);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(SequenceTest, InfiniteIntervalIsASwitchThatNeverRestores) {
    bool dig = false;
    int kills = 0;
    Sequence s = NewSequence()
                     .AppendInterval(0.25f)
                     .AppendCallback([&] { dig = true; })
                     .AppendInterval(Mathf::Infinity)
                     .AppendCallback([&] { dig = false; })
                     .OnKill([&] { ++kills; });
    EXPECT_TRUE(std::isinf(s.Duration()));
    rt.Run(600, 1.0 / 30.0);
    EXPECT_TRUE(dig);
    EXPECT_TRUE(s.IsActive());
    s.Kill();
    EXPECT_EQ(kills, 1);
    EXPECT_TRUE(dig);
}

TEST_F(SequenceTest, KillingASequenceCancelsItsPendingCallbacksAndTweens) {
    int calls = 0;
    Sequence s = NewSequence()
                     .Append(FloatTo(10.0f, 0.5f).SetEase(Ease::Linear))
                     .AppendCallback([&] { ++calls; })
                     .Append(FloatTo(20.0f, 0.5f));
    Frames(2);
    s.Kill();
    Frames(8);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(s.IsComplete());

    // Killing by target reaches into sequences: a removed section's pending insertion
    // callback never runs.
    Transform* section = GameObject::Create("section")->transform();
    Sequence insertion =
        NewSequence().Append(TweenLocalScale(section, 1.0f, 0.5f)).AppendCallback([&] { ++calls; });
    Frames(1);
    EXPECT_EQ(KillTweensOf(section), 1);
    EXPECT_FALSE(insertion.IsActive());

    // A destroyed target kills its sequence the same way.
    GameObject* text = GameObject::Create("text");
    NewSequence().Append(TweenLocalScale(text->transform(), 2.0f, 0.5f)).AppendCallback([&] { ++calls; });
    Frames(1);
    Destroy(text);
    Frames(8);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(TweenManager::Get().activeCount(), 0);
}

TEST_F(SequenceTest, LoopsRewindAndRunEveryCallback) {
    int pulses = 0;
    Sequence s = Pulse().AppendCallback([&] { ++pulses; }).SetLoops(3);
    Frames(7);  // 0.875 s: second loop, a quarter into its rise from the rewound 1
    EXPECT_FLOAT_EQ(value, 1.15f);
    EXPECT_EQ(pulses, 1);
    Frames(20);
    EXPECT_EQ(pulses, 3);
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(s.IsComplete());

    // Endless loops of a short sequence in long frames still call back once per loop.
    int ticks = 0;
    NewSequence().AppendInterval(0.0625f).AppendCallback([&] { ++ticks; }).SetLoops(-1);
    rt.Step(0.25);
    EXPECT_EQ(ticks, 4);

    // Yoyo: forward, then the same tweens backward.
    Runtime local;
    float v = 0.0f;
    auto g = [&] { return v; };
    auto st = [&](float x) { v = x; };
    NewSequence()
        .Append(To(g, st, 1.0f, 0.5f).SetEase(Ease::Linear))
        .Append(To(g, st, 3.0f, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    local.Run(10, kFrame);  // 1.25 s: half way back down the second tween
    EXPECT_FLOAT_EQ(v, 2.0f);
    local.Run(6, kFrame);
    EXPECT_EQ(v, 0.0f);
}

TEST_F(SequenceTest, CompleteRunsWhatIsLeftAndBuildingRulesAreEnforced) {
    int calls = 0;
    Sequence s = NewSequence()
                     .Append(FloatTo(4.0f, 1.0f))
                     .AppendCallback([&] { ++calls; })
                     .AppendInterval(Mathf::Infinity)
                     .AppendCallback([&] { calls += 100; });
    Frames(1);
    s.Complete();  // an endless sequence completes everything before its endless part
    EXPECT_EQ(value, 4.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(s.IsComplete());

    LogCapture log;
    Tween running = FloatTo(1.0f, 1.0f);
    Sequence started = NewSequence().AppendInterval(1.0f);
    Frames(1);
    NewSequence().Append(running);
    started.AppendInterval(1.0f);
    Tween fresh = FloatTo(2.0f, 1.0f);
    Sequence owner = NewSequence().Append(fresh);
    NewSequence().Append(fresh);
    owner.Append(owner);
    fresh.SetLoops(2);
    NewSequence().AppendInterval(-1.0f);
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{
                  "A tween that already runs cannot join a sequence", "A sequence cannot change once it runs",
                  "A tween can be in one sequence only", "A sequence cannot contain itself",
                  "A sequence interval must not be negative"}));
    EXPECT_TRUE(log.Contains("A tween inside a sequence cannot change its loops"));
    EXPECT_FLOAT_EQ(started.Duration(), 1.0f);
    EXPECT_FLOAT_EQ(owner.Duration(), 1.0f);
}
