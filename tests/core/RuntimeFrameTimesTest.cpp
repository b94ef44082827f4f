// Per-frame timings: each part of the frame gets the time spent in it (a scripted clock that
// components and hooks advance), interface hooks are taken out of their phase, and the log's CSV
// rows and percentiles.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeFrameLog.h"

using namespace engine;

namespace {
double gClock = 0.0;  // seconds

// Spends scripted time in each callback it has.
class Spender : public ComponentT<Spender> {
public:
    void Update() override { gClock += 0.002; }
    void FixedUpdate() override { gClock += 0.0005; }
    void LateUpdate() override { gClock += 0.001; }
};
}  // namespace

TEST(RuntimeFrameTimes, EachPartGetsTheTimeSpentInIt) {
    Runtime rt;
    rt.SetFrameClock([] { return gClock; });
    rt.timeState().fixedDeltaTime = 1.0 / 60;
    GameObject::Create("spender")->AddComponent<Spender>();
    // An interface pass inside the late phase and a render hook.
    rt.AddHook(
        Phase::LateUpdate, [] { gClock += 0.0003; }, 1000, TimeSlot::Interface);
    rt.AddHook(Phase::Render, [] { gClock += 0.004; });
    rt.AddHook(Phase::FrameEnd, [] { gClock += 0.0001; });  // in the total only
    RuntimeFrameLog log;
    rt.SetFrameLog(&log);

    rt.Step(1.0 / 60);  // Start; the component gets its callbacks from the next frame
    rt.Step(2.0 / 60);  // two fixed steps
    const RuntimeFrameTimes& t = rt.lastFrameTimes();
    EXPECT_NEAR(t.update, 2000, 1e-3);
    EXPECT_NEAR(t.fixed, 1000, 1e-3);
    EXPECT_NEAR(t.late, 1000, 1e-3);
    EXPECT_NEAR(t.interface, 300, 1e-3);
    EXPECT_NEAR(t.render, 4000, 1e-3);
    EXPECT_NEAR(t.total, 8400, 1e-3);
    EXPECT_EQ(log.frames(), 2u);
    EXPECT_NEAR(log.maxTotal(), 8400, 1e-2);
}

TEST(RuntimeFrameTimes, LogWritesOneRowPerFrameAndNearestRankPercentiles) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("frame-times-" + std::to_string(::getpid()) + ".csv"))
            .string();
    {
        RuntimeFrameLog log;
        ASSERT_TRUE(log.OpenCsv(path));
        for (int i = 1; i <= 100; ++i) {
            RuntimeFrameTimes f;
            f.update = 1;
            f.total = 101 - i;  // 100 down to 1
            log.Add(f);
        }
        EXPECT_DOUBLE_EQ(log.TotalPercentile(50), 50);
        EXPECT_DOUBLE_EQ(log.TotalPercentile(99), 99);
        EXPECT_DOUBLE_EQ(log.TotalPercentile(100), 100);
        EXPECT_DOUBLE_EQ(log.TotalPercentile(0), 1);
        EXPECT_DOUBLE_EQ(log.maxTotal(), 100);
        EXPECT_TRUE(log.Close());
    }
    std::ifstream in(path);
    std::string header, first, line;
    std::getline(in, header);
    std::getline(in, first);
    int rows = 1;
    while (std::getline(in, line))
        ++rows;
    EXPECT_EQ(header, "frame,update_us,fixed_us,late_us,interface_us,render_us,total_us");
    EXPECT_EQ(first, "1,1.0,0.0,0.0,0.0,0.0,100.0");
    EXPECT_EQ(rows, 100);
    std::filesystem::remove(path);

    RuntimeFrameLog empty;
    EXPECT_DOUBLE_EQ(empty.TotalPercentile(50), 0);
    LogCapture capture;
    EXPECT_FALSE(empty.OpenCsv("/nonexistent-dir/frames.csv"));
    EXPECT_TRUE(capture.Contains("Frame times: cannot write '/nonexistent-dir/frames.csv'"));
}
