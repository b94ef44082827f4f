/*
 * Gives static access to the clock values held by the current Runtime, so a current Runtime is
 * needed for these calls. Values are kept as doubles and narrowed to float on return, while the
 * AsDouble variants keep full precision for long sessions. time and deltaTime switch to the fixed
 * clock during a physics step.
 */
#include "engine/time/Time.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"

namespace engine {

TimeState& Time::State() {
    return Runtime::Current().timeState();
}

float Time::time() {
    return static_cast<float>(timeAsDouble());
}
double Time::timeAsDouble() {
    auto& s = State();
    return s.inFixedStep ? s.fixedTime : s.time;
}
float Time::deltaTime() {
    auto& s = State();
    return static_cast<float>(s.inFixedStep ? s.fixedDeltaTime : s.deltaTime);
}
float Time::unscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
double Time::unscaledTimeAsDouble() {
    return State().unscaledTime;
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(State().unscaledDeltaTime);
}
float Time::fixedTime() {
    return static_cast<float>(State().fixedTime);
}
double Time::fixedTimeAsDouble() {
    return State().fixedTime;
}
float Time::fixedDeltaTime() {
    return static_cast<float>(State().fixedDeltaTime);
}
void Time::SetFixedDeltaTime(float seconds) {
    // The lower limit keeps the step above zero; with a zero step, catching up with game time
    // would never finish.
    State().fixedDeltaTime = std::max(1e-4f, seconds);
}
float Time::maximumDeltaTime() {
    return static_cast<float>(State().maximumDeltaTime);
}
void Time::SetMaximumDeltaTime(float seconds) {
    State().maximumDeltaTime = std::max(1e-4f, seconds);
}
float Time::timeScale() {
    return static_cast<float>(State().timeScale);
}
void Time::SetTimeScale(float scale) {
    // Negative scales become 0, so scaled time can stop but not run backwards.
    State().timeScale = std::max(0.0f, scale);
}
uint64_t Time::frameCount() {
    return State().frameCount;
}
bool Time::inFixedTimeStep() {
    return State().inFixedStep;
}

// The maths module's smooth-damp overloads without an explicit step use the frame's delta.
float FrameDeltaTime() {
    // Without a Runtime there is no clock to ask, so the delta is 0.
    return Runtime::HasCurrent() ? Time::deltaTime() : 0.0f;
}

}  // namespace engine
