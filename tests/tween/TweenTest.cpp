// Single tweens on the frame loop: timing, start values, kill and complete, the newest-wins
// rule, time modes, loops, dead targets and handles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"

using namespace engine;

namespace {

class TweenTest : public TweenFixture {};

// Starts a tween from its Update on the frame given, to see where a fresh tween's clock begins.
class StartsTween : public ComponentT<StartsTween> {
public:
    int frame = 1;
    float* value = nullptr;
    Tween tween;
    void Update() override {
        if (Time::frameCount() != static_cast<uint64_t>(frame)) return;
        float* v = value;
        tween = To([v] { return *v; }, [v](float x) { *v = x; }, 10.0f, 1.0f).SetEase(Ease::Linear);
    }
};

}  // namespace

TEST_F(TweenTest, DefaultEaseAndCompletionOnSchedule) {
    int completions = 0, kills = 0;
    Tween t = FloatTo(10.0f, 1.0f).OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
    Frames(4);  // 0.5 s: out-quad gives 0.75
    EXPECT_FLOAT_EQ(value, 7.5f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
    Frames(4);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    int before = writes;
    Frames(3);
    EXPECT_EQ(writes, before);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ClockStartsWhenTheTweenIsCreated) {
    GameObject* go = GameObject::Create("starter");
    auto* s = go->AddComponent<StartsTween>();
    s->frame = 2;
    s->value = &value;
    Frames(2);  // created during frame 2: started, no time elapsed yet
    EXPECT_TRUE(s->tween.IsActive());
    EXPECT_EQ(s->tween.Elapsed(), 0.0f);
    EXPECT_EQ(value, 0.0f);
    Frames(8);  // exactly its duration later
    EXPECT_EQ(value, 10.0f);
    EXPECT_TRUE(s->tween.IsComplete());
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    int starts = 0;
    FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++starts; });
    Frames(2);
    value = 4.0f;  // moved by someone else during the delay
    EXPECT_EQ(starts, 0);
    Frames(2);  // the delay ends: the start is 4 now
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(value, 4.0f);
    Frames(4);
    EXPECT_FLOAT_EQ(value, 7.0f);
}

TEST_F(TweenTest, ZeroDurationWritesTheEndAtTheFirstUpdate) {
    int completions = 0;
    FloatTo(3.0f, 0.0f).OnComplete([&] { ++completions; });
    Frames(1);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(completions, 1);

    // After a delay, as an arrow light's zero-length colour change.
    FloatTo(8.0f, 0.0f).SetDelay(0.25f).OnComplete([&] { ++completions; });
    Frames(1);
    EXPECT_EQ(value, 3.0f);
    Frames(1);
    EXPECT_EQ(value, 8.0f);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, KillStopsWithoutCompletionAndCompleteJumpsToTheEnd) {
    int completions = 0, kills = 0;
    Tween a = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; }).OnKill([&] {
        ++kills;
    });
    Frames(4);
    a.Kill();
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(a.IsComplete());
    Frames(8);
    EXPECT_FLOAT_EQ(value, 5.0f);
    a.Kill();  // a second kill is a no-op
    EXPECT_EQ(kills, 1);

    // Complete on a tween still in its delay reads its start now and lands on the end.
    std::vector<std::string> order;
    Tween b = FloatTo(-2.0f, 1.0f)
                  .SetDelay(5.0f)
                  .OnStart([&] { order.push_back("start@" + std::to_string(value)); })
                  .OnComplete([&] { order.push_back("complete@" + std::to_string(value)); })
                  .OnKill([&] { order.push_back("kill"); });
    b.Complete();
    EXPECT_EQ(order, (std::vector<std::string>{"start@5.000000", "complete@-2.000000", "kill"}));
    EXPECT_TRUE(b.IsComplete());

    // Kill(true) is a completion.
    Tween c = FloatTo(1.0f, 1.0f).OnComplete([&] { ++completions; });
    c.Kill(true);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, NewestTweenOnAPropertyWins) {
    FloatTo(10.0f, 1.0f).SetEase(Ease::Linear);
    Frames(1);
    FloatTo(-10.0f, 1.0f).SetEase(Ease::Linear);  // same property, newer target
    Frames(4);
    // Both ran every frame and the newer one wrote last. It read its start (2.5) in its first
    // update, right after the older one had written.
    EXPECT_FLOAT_EQ(value, 2.5f + (-10.0f - 2.5f) * 0.5f);
    Frames(4);
    EXPECT_EQ(value, -10.0f);  // the element ends at its newest target
}

TEST_F(TweenTest, ScaledTweensFreezeAtTimeScaleZeroUnscaledOnesRun) {
    float other = 0.0f;
    To(get, set, 1.0f, 1.0f).SetEase(Ease::Linear);
    To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).SetEase(Ease::Linear).SetUnscaled();
    Frames(2);
    Time::SetTimeScale(0.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FLOAT_EQ(other, 0.5f);
    Time::SetTimeScale(1.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_FLOAT_EQ(other, 0.75f);
}

TEST_F(TweenTest, DestroyedTargetIsNeverWrittenAndTheTweenDies) {
    GameObject* go = GameObject::Create("section");
    Transform* tr = go->transform();
    int completions = 0, kills = 0;
    Tween move = TweenLocalPosition(tr, Vector3(0.0f, 5.0f, 0.0f), 1.0f);
    Tween t = To(tr, get, set, 10.0f, 1.0f).OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
    Frames(2);
    Destroy(go);
    Frames(1);  // still alive this frame: destruction happens at its end
    const int written = writes;
    Frames(8);
    EXPECT_EQ(writes, written);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(TweenManager::Get().activeCount(), 0);
}

TEST_F(TweenTest, KillAndCompleteByTarget) {
    int owner = 0, other = 0;
    float b = 0.0f;
    int completions = 0;
    FloatTo(10.0f, 1.0f).SetTarget(&owner).OnComplete([&] { ++completions; });
    FloatTo(10.0f, 1.0f).SetTarget(&owner).OnComplete([&] { ++completions; });
    Tween keep = To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f).SetTarget(&other);
    Frames(2);
    EXPECT_TRUE(IsTweening(&owner));
    EXPECT_EQ(KillTweensOf(&owner), 2);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(IsTweening(&owner));
    EXPECT_TRUE(keep.IsActive());
    EXPECT_EQ(KillTweensOf(nullptr), 0);

    EXPECT_EQ(CompleteTweensOf(&other), 1);
    EXPECT_EQ(b, 1.0f);
    EXPECT_TRUE(keep.IsComplete());
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    struct LoopCase {
        int loops;
        LoopType type;
        double at;  // seconds
        float expected;
    };
    const LoopCase cases[] = {
        {3, LoopType::Restart, 1.25, 2.5f},                                   // second cycle, a quarter in
        {3, LoopType::Restart, 3.0, 10.0f},                                   // done on the end value
        {2, LoopType::Yoyo, 0.5, 5.0f},     {2, LoopType::Yoyo, 1.25, 7.5f},  // on its way back
        {2, LoopType::Yoyo, 2.0, 0.0f},  // an even yoyo ends at the start
        {3, LoopType::Yoyo, 3.0, 10.0f},    {-1, LoopType::Yoyo, 5.25, 7.5f},
    };
    for (const auto& c : cases) {
        Runtime local;
        float v = 0.0f;
        Tween t = To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type);
        local.Run(static_cast<int>(c.at / kFrame), kFrame);
        EXPECT_FLOAT_EQ(v, c.expected) << c.loops << " loops at " << c.at;
        EXPECT_FLOAT_EQ(t.Duration(false), 1.0f);
        if (c.loops > 0) {
            EXPECT_FLOAT_EQ(t.Duration(), static_cast<float>(c.loops));
        } else {
            EXPECT_TRUE(std::isinf(t.Duration()));
            EXPECT_TRUE(t.IsActive());
            EXPECT_EQ(t.CompletedLoops(), 5);
        }
    }
}

TEST_F(TweenTest, RelativeEndIsAddedToTheStart) {
    value = 2.0f;
    FloatTo(3.0f, 0.5f).SetRelative();
    Frames(4);
    EXPECT_EQ(value, 5.0f);
}

TEST_F(TweenTest, DeadHandlesAreSafe) {
    Tween none;
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none.IsComplete());
    EXPECT_EQ(none.Duration(), 0.0f);
    none.Kill();
    none.Complete();
    none.SetEase(Ease::InQuad).OnComplete([] { FAIL(); });

    int calls = 0;
    Tween t = FloatTo(1.0f, 0.25f);
    Frames(2);
    ASSERT_FALSE(t.IsActive());
    t.OnComplete([&] { ++calls; }).SetLoops(3).SetDelay(1.0f);
    t.Complete();
    t.Play();
    Frames(4);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FLOAT_EQ(t.Duration(), 0.25f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.25f);
}

TEST_F(TweenTest, PauseHoldsThePlaceAndRejectsBadSettings) {
    Tween t = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear);
    Frames(2);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Frames(4);
    EXPECT_FLOAT_EQ(value, 2.5f);
    t.Play();
    Frames(2);
    EXPECT_FLOAT_EQ(value, 5.0f);

    LogCapture log;
    t.SetDelay(2.0f);
    t.SetEase(static_cast<Ease>(40));
    FloatTo(1.0f, -1.0f);
    EXPECT_TRUE(log.Contains("The delay of a tween cannot change once it runs"));
    EXPECT_TRUE(log.Contains("Unknown ease 40"));
    EXPECT_TRUE(log.Contains("A tween duration must not be negative"));
    EXPECT_FLOAT_EQ(t.Delay(), 0.0f);
}

TEST_F(TweenTest, CompletionMayStartTheNextStage) {
    // A two-stage shrink: the second stage is started by the first one's completion.
    Tween second;
    FloatTo(1.0f, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
        second = FloatTo(3.0f, 0.25f).SetEase(Ease::Linear);
    });
    Frames(2);
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(second.IsActive());
    Frames(1);  // its clock started when it was created, at the end of the first stage
    EXPECT_FLOAT_EQ(value, 2.0f);
    Frames(1);
    EXPECT_EQ(value, 3.0f);
    EXPECT_TRUE(second.IsComplete());
}
