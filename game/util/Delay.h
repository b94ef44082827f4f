#pragma once
// Delay: a delayer, a small scene object that counts down a delay once begun, reports while it
// runs, can be paused, skipped or cancelled, and runs its time-out step when the delay is up.
// Made by DelayManager::CreateDelayer; it destroys its own object when it ends.
//
//   Delay* d = DelayManager::CreateDelayer(10);
//   d->Frequency(1).Timescale(TimeScale::Scaled).SkipIf([] { return Input::GetPointerDown(); }).Begin();
//
// Timing, in the delayer's Update while Running (the frame's scaled or unscaled seconds):
//   1. the cancel test, then the skip test (either ends the delay at once, see below);
//   2. the elapsed time grows by the frame's time;
//   3. OnDelayRunning(remaining seconds) is raised on the first running frame and then each time
//      the elapsed time passes another reporting interval (at most once a frame);
//   4. when the elapsed time reaches the delay: the time-out step.
// Skip() raises OnDelaySkipped and then times out at once (the delay's work is done early).
// Cancel() raises OnDelayCancelled and ends without the time-out step. End() times out at once.
// A delay never begun never ends by itself.
#include <functional>

#include "game/util/GameCommon.h"

namespace game {

enum class TimeScale { Scaled = 0, Unscaled = 1 };
enum class DelayState { Undefined = 0, WaitToStart = 1, Running = 2, Paused = 3, End = 4 };

class Delay : public ComponentT<Delay> {
public:
    Event<float> OnDelayRunning;
    Event<> OnDelayCompleted;
    Event<> OnDelaySkipped;
    Event<> OnDelayCancelled;

    // Settings (chainable).
    Delay& Timescale(TimeScale scale);
    Delay& Frequency(float seconds);
    Delay& SetDelay(float seconds);
    Delay& SkipIf(std::function<bool()> test);
    Delay& CancelIf(std::function<bool()> test);

    // Control (chainable).
    Delay& Begin();
    Delay& Skip();
    Delay& Pause();
    Delay& Resume();
    void Cancel();
    void End();

    float delay() const { return m_Delay; }
    float frequency() const { return m_Frequency; }
    TimeScale timeScale() const { return m_TimeScale; }
    DelayState state() const { return m_State; }
    float elapsed() const { return m_Elapsed; }
    float remaining() const;
    // 0 at the beginning, 1 at the time-out.
    float progress() const;

    void Update() override;

protected:
    // What happens when the delay is up: OnDelayCompleted, then the object goes.
    virtual void TimeOut();
    void Finish();  // state End and the object destroyed

private:
    float m_Delay = 0.0f;
    float m_Frequency = 1.0f;
    TimeScale m_TimeScale = TimeScale::Unscaled;
    DelayState m_State = DelayState::WaitToStart;
    std::function<bool()> m_SkipIf, m_CancelIf;
    float m_Elapsed = 0.0f;
    float m_NextReport = 0.0f;
};

}  // namespace game
