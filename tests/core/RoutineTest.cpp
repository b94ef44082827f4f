// Routines, scheduled calls and time: where each kind of wait resumes, time scale 0, real time,
// fixed steps with their catch-up limit, and routines ending with their owner.
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {
// Drives a real Runtime frame by frame and checks when suspended coroutines and delayed calls get
// to run. Host logs its Update calls, and the first test's routine appends to the same log, so the
// order of entries shows its place within a frame. The fixture makes a fresh Runtime and Host for
// each test, and Frame advances by 0.1 s by default, so waits can be counted in whole frames. The
// last test steps at 1/60 s instead and adds a component that watches the fixed steps.
class Host : public ComponentT<Host> {
public:
    std::vector<std::string> log;
    void Update() override { log.push_back("U" + std::to_string(Time::frameCount())); }
};

struct RoutineFixture : ::testing::Test {
    Runtime rt;
    Host* host = nullptr;
    void SetUp() override {
        rt.timeState().fixedDeltaTime = 0.02;
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    void Frame(double dt = 0.1) { rt.Step(dt); }
};

// The frame number is read after each co_await, so an entry names the frame in which the routine
// resumed, not the one in which the wait began.
Routine Steps(Host* h) {
    h->log.push_back("begin");
    co_await NextFrame();
    h->log.push_back("after-frame" + std::to_string(Time::frameCount()));
    co_await WaitForSeconds(0.25f);
    h->log.push_back("after-0.25s@" + std::to_string(Time::frameCount()));
    co_await WaitForEndOfFrame();
    h->log.push_back("end-of-frame" + std::to_string(Time::frameCount()));
}
}  // namespace

TEST_F(RoutineFixture, FirstSegmentRunsInsideStartThenEachWaitResumesInItsPhase) {
    RoutineHandle h = host->StartRoutine(Steps(host));
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin"}));
    EXPECT_TRUE(h.running());
    Frame();  // frame 1: Update, then the next-frame wait resumes
    Frame();  // frame 2: 0.1 s of the 0.25 s
    Frame();  // frame 3: 0.2 s
    Frame();  // frame 4: 0.3 s >= 0.25: resumes after Update, then waits for the end of the frame
    // U4 comes before after-0.25s@4 because a timed wait resumes after Update. The end-of-frame
    // wait begun at that point still ends in frame 4.
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin", "U1", "after-frame1", "U2", "U3", "U4",
                                                   "after-0.25s@4", "end-of-frame4"}));
    EXPECT_FALSE(h.running());
}

TEST_F(RoutineFixture, ScaledWaitsFreezeAtTimeScaleZeroRealWaitsDoNot) {
    bool scaled = false, real = false;
    // The flag is a parameter, not a capture: captures stay in the lambda object, while parameters
    // go into the coroutine's own frame. The flag itself must still outlive the routine.
    auto scaledWait = [](bool& flag) -> Routine {
        co_await WaitForSeconds(0.5f);
        flag = true;
    };
    auto realWait = [](bool& flag) -> Routine {
        co_await WaitForSecondsRealtime(0.5f);
        flag = true;
    };
    host->StartRoutine(scaledWait(scaled));
    host->StartRoutine(realWait(real));
    rt.timeState().timeScale = 0.0;
    // Six frames give 0.6 s of real time, enough for the 0.5 s real wait, while scaled time stays
    // at 0.
    for (int i = 0; i < 6; ++i)
        Frame();
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    EXPECT_EQ(Time::time(), 0.0f);
    rt.timeState().timeScale = 1.0;
    // Five frames bring scaled time from 0 to 0.5 s, the exact length of the wait, so reaching the
    // limit has to count as done.
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_TRUE(scaled);
}

TEST_F(RoutineFixture, ZeroWaitAndPredicateLastUntilALaterFrame) {
    int stage = 0;
    bool gate = true;
    auto r = [](int& s, bool& g) -> Routine {
        co_await WaitForSeconds(0.0f);
        s = 1;
        // The gate is already open here, yet the routine does not run on within frame 1; stage
        // turns 2 in frame 2.
        co_await WaitUntil([&g] { return g; });
        s = 2;
    };
    host->StartRoutine(r(stage, gate));
    EXPECT_EQ(stage, 0);
    Frame();
    EXPECT_EQ(stage, 1);
    Frame();
    EXPECT_EQ(stage, 2);
}

TEST_F(RoutineFixture, NestedRoutineAndStopping) {
    std::vector<int> trace;
    auto inner = [](std::vector<int>& t) -> Routine {
        t.push_back(1);
        co_await NextFrame();
        t.push_back(2);
    };
    // The captured inner lives in the outer lambda object, not in the coroutine frame, so outer
    // must stay alive until the routine has called it.
    auto outer = [inner](std::vector<int>& t) -> Routine {
        co_await inner(t);
        t.push_back(3);
    };
    host->StartRoutine(outer(trace));
    EXPECT_EQ(trace, (std::vector<int>{1}));
    Frame();
    Frame();
    EXPECT_EQ(trace, (std::vector<int>{1, 2, 3}));

    bool reached = false;
    auto forever = [](bool& flag) -> Routine {
        co_await WaitForSeconds(1.0f);
        flag = true;
    };
    RoutineHandle h = host->StartRoutine(forever(reached));
    host->StopRoutine(h);
    EXPECT_FALSE(h.running());
    // 20 frames are 2 s, well past the 1 s wait, so a routine that was still scheduled would have
    // set the flag.
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_FALSE(reached);
}

TEST_F(RoutineFixture, RoutinesEndWithDeactivationButNotWithDisabling) {
    int ticks = 0;
    auto ticker = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame();
        }
    };
    host->StartRoutine(ticker(ticks));
    host->SetEnabled(false);
    Frame();
    Frame();
    // One count from the segment inside StartRoutine and one from each of the two frames:
    // disabling the component did not stop the routine.
    EXPECT_EQ(ticks, 3);
    host->gameObject()->SetActive(false);
    // Reactivating does not revive the routine that ended with the deactivation, so ticks stays at
    // 3.
    host->gameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(ticks, 3);
    {
        LogCapture capture;
        host->gameObject()->SetActive(false);
        host->StartRoutine(ticker(ticks));
        EXPECT_TRUE(capture.Contains("is inactive"));
    }
}

TEST_F(RoutineFixture, ScheduledCallsNeverRunSynchronously) {
    std::vector<std::string> calls;
    host->InvokeRepeating([&] { calls.push_back("tick" + std::to_string(Time::frameCount())); }, 0.0f, 0.25f);
    host->Invoke([&] { calls.push_back("once" + std::to_string(Time::frameCount())); }, 0.15f);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(host->IsInvoking());
    for (int i = 0; i < 6; ++i)
        Frame();  // t = 0.1 .. 0.6
    // The repeat is due at 0, 0.25 and 0.5 s and runs in the first frame to reach each time: 0.1,
    // 0.3 and 0.5 s. Counting 0.25 s from the frame that ran it would give 0.35 s, hence tick4
    // instead of tick3.
    EXPECT_EQ(calls, (std::vector<std::string>{"tick1", "once2", "tick3", "tick5"}));
    host->CancelInvoke();
    EXPECT_FALSE(host->IsInvoking());
    // These frames reach 0.8 s, past the next repeat at 0.75 s, so a call that survived the cancel
    // would show up.
    Frame();
    Frame();
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(RoutineFixture, FixedStepsKeepTheInvariantAndCapCatchUp) {
    struct Stepper : ComponentT<Stepper> {
        int steps = 0;
        double lastFixedTime = -1;
        float lastDt = 0;
        void FixedUpdate() override {
            ++steps;
            lastFixedTime = Time::timeAsDouble();
            // Inside FixedUpdate deltaTime reports the fixed step, 0.02 s, not the 1/60 s of the
            // frame.
            lastDt = Time::deltaTime();
        }
        bool invariantHeld = true;
        void Update() override {
            double gap = Time::timeAsDouble() - Time::fixedTimeAsDouble();
            // When Update runs, fixed time may lag behind frame time by less than one step and may
            // never be ahead of it. The flag is not set back, so one bad frame fails the test.
            if (gap < 0 || gap >= Time::fixedDeltaTime()) invariantHeld = false;
        }
    };
    auto* s = GameObject::Create("s")->AddComponent<Stepper>();
    rt.timeState().maximumDeltaTime = 0.17;
    rt.Step(1.0 / 60.0);  // Start only: first steps begin next frame
    for (int i = 0; i < 120; ++i)
        rt.Step(1.0 / 60.0);
    EXPECT_TRUE(s->invariantHeld);
    EXPECT_NEAR(s->steps, 100, 1);  // 2 s of 0.02 s steps
    EXPECT_FLOAT_EQ(s->lastDt, 0.02f);
    int before = s->steps;
    rt.Step(2.0);  // a long hitch is clamped to 0.17 s: 8 or 9 steps, not 100
    EXPECT_LE(s->steps - before, 9);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.17f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f);
    rt.timeState().timeScale = 0.0;
    before = s->steps;
    rt.Run(30);
    EXPECT_EQ(s->steps, before);
    // 1 starting frame, 120 regular ones, 1 hitch and 30 at time scale 0: frames are counted even
    // while scaled time stands still.
    EXPECT_EQ(Time::frameCount(), 152u);
}
