#pragma once
// Game time. The frame loop advances it from an outside clock (the real clock on the desktop,
// a virtual clock in tests and headless runs).
//
// Per frame: unscaledDeltaTime = the real seconds since the last frame; deltaTime =
// min(real dt, maximumDeltaTime) * timeScale; time += deltaTime. Physics steps of fixedDeltaTime
// run while fixedTime + fixedDeltaTime <= time, so during per-frame callbacks
// 0 <= time - fixedTime < fixedDeltaTime. Inside a physics step, time() reads fixedTime and
// deltaTime() reads fixedDeltaTime. Time scale 0 freezes everything scaled.
#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0.0;
    double deltaTime = 0.0;
    double unscaledTime = 0.0;
    double unscaledDeltaTime = 0.0;
    double fixedTime = 0.0;
    double fixedDeltaTime = 0.02;
    double maximumDeltaTime = 1.0 / 3.0;
    double timeScale = 1.0;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static float time();
    static double timeAsDouble();
    static float deltaTime();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float unscaledDeltaTime();
    static float realtimeSinceStartup() { return unscaledTime(); }
    static float fixedTime();
    static double fixedTimeAsDouble();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static float timeScale();
    static void SetTimeScale(float scale);
    static uint64_t frameCount();
    static bool inFixedTimeStep();

    static TimeState& State();
};

}  // namespace engine
