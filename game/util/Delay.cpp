/*
 * Runs a delay as a small state machine that Update advances only while Running. Skip and End lead
 * to the virtual TimeOut, whereas Cancel goes straight to Finish, which sets the End state and
 * destroys the object. Time spent before Begin or while paused is not counted.
 */
#include "game/util/Delay.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(Delay);

Delay& Delay::Timescale(TimeScale scale) {
    m_TimeScale = scale;
    return *this;
}
Delay& Delay::Frequency(float seconds) {
    m_Frequency = seconds;
    return *this;
}
Delay& Delay::SetDelay(float seconds) {
    // A negative delay becomes 0 and times out on the first running update.
    m_Delay = std::max(seconds, 0.0f);
    return *this;
}
Delay& Delay::SkipIf(std::function<bool()> test) {
    m_SkipIf = std::move(test);
    return *this;
}
Delay& Delay::CancelIf(std::function<bool()> test) {
    m_CancelIf = std::move(test);
    return *this;
}

Delay& Delay::Begin() {
    // Calling Begin again has no effect: it neither restarts the count nor resumes a paused delay.
    if (m_State == DelayState::WaitToStart) {
        m_State = DelayState::Running;
        m_Elapsed = 0.0f;
        m_NextReport = 0.0f;
    }
    return *this;
}

Delay& Delay::Skip() {
    if (m_State != DelayState::Running && m_State != DelayState::Paused) return *this;
    // Raised before the state changes. If a listener cancels the delay here, End finds it ended
    // and does not time out.
    OnDelaySkipped.Invoke();
    End();
    return *this;
}

Delay& Delay::Pause() {
    if (m_State == DelayState::Running) m_State = DelayState::Paused;
    return *this;
}

Delay& Delay::Resume() {
    if (m_State == DelayState::Paused) m_State = DelayState::Running;
    return *this;
}

void Delay::Cancel() {
    if (m_State == DelayState::End) return;
    OnDelayCancelled.Invoke();
    Finish();
}

void Delay::End() {
    if (m_State == DelayState::End) return;
    // Makes remaining() read 0 during an early time-out, and keeps any overshoot.
    m_Elapsed = std::max(m_Elapsed, m_Delay);
    TimeOut();
}

float Delay::remaining() const {
    return std::max(m_Delay - m_Elapsed, 0.0f);
}

float Delay::progress() const {
    // Avoids dividing by a zero delay, whose progress jumps from 0 to 1 at the end.
    return m_Delay > 0.0f ? std::clamp(m_Elapsed / m_Delay, 0.0f, 1.0f)
                          : (m_State == DelayState::End ? 1.0f : 0.0f);
}

void Delay::Update() {
    if (m_State != DelayState::Running) return;
    if (m_CancelIf && m_CancelIf()) {
        Cancel();
        return;
    }
    if (m_SkipIf && m_SkipIf()) {
        Skip();
        return;
    }
    m_Elapsed += m_TimeScale == TimeScale::Scaled ? Time::deltaTime() : Time::unscaledDeltaTime();
    // With a frequency of 1, a frame that moves the elapsed time from 2.9 to 5.2 reports once and
    // sets the next report to 6. A frequency of 0 reports on each running frame.
    if (m_Elapsed >= m_NextReport) {
        OnDelayRunning.Invoke(remaining());
        // The next report is the next whole interval after now, so a long frame never reports
        // the intervals it skipped one after another.
        if (m_Frequency > 0.0f)
            m_NextReport = (std::floor(m_Elapsed / m_Frequency) + 1.0f) * m_Frequency;
        else
            m_NextReport = 0.0f;
    }
    if (m_Elapsed >= m_Delay) TimeOut();
}

void Delay::TimeOut() {
    OnDelayCompleted.Invoke();
    Finish();
}

void Delay::Finish() {
    m_State = DelayState::End;
    Destroy(gameObject());
}

}  // namespace game
