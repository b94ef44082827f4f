#pragma once
// Oscillation: a sine motion of an object's local position, local Euler angles or local scale
// that ramps up smoothly when played and back down when stopped (idle and attention animations).
// Per axis: offset = sin(2 pi * accumulated cycles + phase) * amplitude, where the cycles
// accumulate frequency x time, so ramping the frequency never makes the motion jump. Stopping
// ends on the rest pose captured when it was started from rest.
//
// Units: Frequences cycles per second; Amplitudes scene units (POSITION), degrees (ROTATION) or a
// fraction of the rest scale (SCALE); PhaseShifts degrees; durations seconds of game time.
//
// Frame phases: Start plays when PlayOnAwake; Update moves it, and does nothing at all while the
// game is paused (time step 0).
#include "game/util/GameCommon.h"

namespace game {

class Oscillation : public ComponentT<Oscillation> {
public:
    enum class IdleType : int32_t { POSITION = 0, ROTATION = 1, SCALE = 2 };
    enum class IdleState : int32_t { STOPPED = 0, STARTING = 1, PLAYING = 2, STOPPING = 3 };

    template <class V>
    void Fields(V& v) {
        v("UseFor", UseFor);
        v("PlayOnAwake", PlayOnAwake);
        v("StartDuration", StartDuration);
        v("StopDuration", StopDuration);
        v("Frequences", Frequences);
        v("Amplitudes", Amplitudes);
        v("PhaseShifts", PhaseShifts);
    }
    IdleType UseFor = IdleType::POSITION;
    bool PlayOnAwake = true;
    float StartDuration = 0.3f;
    float StopDuration = 0.3f;
    Vector3 Frequences;
    Vector3 Amplitudes;
    Vector3 PhaseShifts;

    IdleType CurrentUseFor = IdleType::POSITION;
    Vector3 CurrentFrequences, CurrentAmplitudes, CurrentPhaseShifts;  // phases in radians
    Vector3 PreviousFrequences, PreviousAmplitudes;
    Vector3 Init;  // the rest pose
    IdleState CurrentIdleState = IdleState::STOPPED;
    float Timer = 0.0f;
    float TimeX = 0.0f, TimeY = 0.0f, TimeZ = 0.0f;

    void Play();
    // Ramps down to the rest pose. Does nothing when already stopped or stopping.
    void Stop();

    void Start() override;
    void Update() override;

private:
    void StartRamp();
    void Apply(Vector3 offset);
};

KNIFE_ENUM_NAMES(Oscillation::IdleType, POSITION, ROTATION, SCALE);
KNIFE_ENUM_NAMES(Oscillation::IdleState, STOPPED, STARTING, PLAYING, STOPPING);

}  // namespace game
