/*
 * Moves a transform around a captured rest pose with one sine per axis. Play and Stop only record
 * where a ramp starts and switch the state; Update then advances the ramp, adds to the cycle
 * counters and hands the offset to Apply, which writes the pose. STARTING leads to PLAYING, and
 * STOPPING to STOPPED, once the ramp's time has run out.
 */
#include "game/util/Oscillation.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ActionRegistry.h"
#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(Oscillation);
REGISTER_ACTION(Oscillation, "Play", &Oscillation::Play);
REGISTER_ACTION(Oscillation, "Stop", &Oscillation::Stop);

void Oscillation::Start() {
    if (PlayOnAwake) Play();
}

// Ramps begin at the current values, so a Stop halfway through a start, with amplitude 1 of 2
// reached, fades from 1 instead of jumping to 2 first.
void Oscillation::StartRamp() {
    PreviousFrequences = CurrentFrequences;
    PreviousAmplitudes = CurrentAmplitudes;
    Timer = 0.0f;
}

void Oscillation::Play() {
    if (CurrentIdleState == IdleState::STARTING) return;
    // The rest pose is captured only at rest: in the other states the object is displaced, and
    // capturing then would shift the pose it returns to. CurrentUseFor is fixed along with it,
    // since Init holds values of that kind.
    if (CurrentIdleState == IdleState::STOPPED) {
        CurrentUseFor = UseFor;
        Transform* t = transform();
        switch (CurrentUseFor) {
            case IdleType::POSITION:
                Init = t->localPosition();
                break;
            case IdleType::ROTATION:
                Init = t->localEulerAngles();
                break;
            case IdleType::SCALE:
                Init = t->localScale();
                break;
        }
    }
    StartRamp();
    CurrentIdleState = IdleState::STARTING;
}

void Oscillation::Stop() {
    // A stopped oscillation has no captured rest pose to return to: ramping it down would put the
    // object at whatever Init held (the origin if it never played).
    if (CurrentIdleState == IdleState::STOPPING || CurrentIdleState == IdleState::STOPPED) return;
    StartRamp();
    CurrentIdleState = IdleState::STOPPING;
}

void Oscillation::Update() {
    const float dt = Time::deltaTime();
    if (!(dt > 0.0f)) return;
    const Vector3 phases = PhaseShifts * Mathf::Deg2Rad;
    switch (CurrentIdleState) {
        case IdleState::STOPPED:
            return;
        case IdleState::STARTING: {
            Timer += dt;
            // With StartDuration 0.3 and Timer 0.15, t is 0.5. A duration of zero or less gives 1
            // at once and avoids the division.
            float t = StartDuration > 0.0f ? std::clamp(Timer / StartDuration, 0.0f, 1.0f) : 1.0f;
            CurrentFrequences = PreviousFrequences + (Frequences - PreviousFrequences) * t;
            CurrentAmplitudes = PreviousAmplitudes + (Amplitudes - PreviousAmplitudes) * t;
            CurrentPhaseShifts = phases;
            if (Timer > StartDuration) {
                CurrentIdleState = IdleState::PLAYING;
                Timer = 0.0f;
            }
            break;
        }
        case IdleState::PLAYING:
            CurrentFrequences = Frequences;
            CurrentAmplitudes = Amplitudes;
            break;
        case IdleState::STOPPING: {
            Timer += dt;
            float t = StopDuration > 0.0f ? std::clamp(Timer / StopDuration, 0.0f, 1.0f) : 1.0f;
            CurrentFrequences = PreviousFrequences * (1.0f - t);
            CurrentAmplitudes = PreviousAmplitudes * (1.0f - t);
            CurrentPhaseShifts = phases;
            if (Timer > StopDuration) {
                // Writes the exact rest pose. Frequency and amplitude have reached zero by now, so
                // a later Play ramps up from stillness, with the cycle counters where they stood.
                Apply(Vector3::zero);
                CurrentIdleState = IdleState::STOPPED;
                Timer = 0.0f;
                return;
            }
            break;
        }
    }
    TimeX += dt * CurrentFrequences.x;
    TimeY += dt * CurrentFrequences.y;
    TimeZ += dt * CurrentFrequences.z;
    constexpr float kTau = 2.0f * Mathf::PI;
    Apply(Vector3(std::sin(kTau * TimeX + CurrentPhaseShifts.x) * CurrentAmplitudes.x,
                  std::sin(kTau * TimeY + CurrentPhaseShifts.y) * CurrentAmplitudes.y,
                  std::sin(kTau * TimeZ + CurrentPhaseShifts.z) * CurrentAmplitudes.z));
}

void Oscillation::Apply(Vector3 offset) {
    Transform* t = transform();
    switch (CurrentUseFor) {
        case IdleType::POSITION:
            t->SetLocalPosition(Init + offset);
            break;
        case IdleType::ROTATION:
            t->SetLocalEulerAngles(Init + offset);
            break;
        case IdleType::SCALE:
            // The offset is a fraction of the rest scale: 2 with offset 0.1 becomes 2.2.
            t->SetLocalScale(Init + Vector3::Scale(Init, offset));
            break;
    }
}

}  // namespace game
