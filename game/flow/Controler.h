#pragma once
// Turns the one-finger input into game actions while playing: a press jumps the knife forward
// and closes it to dig, holding keeps it closed, releasing opens it again; sliding the finger
// sideways is published as a slide vector and a smoothed tilt. A lock suppresses every event
// for a while (resets, deaths, finish sequences) without losing the input state, so a finger
// still down when the lock ends closes the knife in the first unlocked frame.
//
// Slide values are in screen units: the pointer normalised to ((x - w/2) / w, (y - h/2) / h),
// the screen centre at (0, 0) and its edges at +-0.5. Tilt is in degrees.
#include "engine/tween/Sequence.h"
#include "game/util/GameCommon.h"

namespace game {

class Controler : public ComponentT<Controler> {
public:
    template <class V>
    void Fields(V& v) {
        v("twistFactor", twistFactor);
        v("twistDelayForReset", twistDelayForReset);
        v("tiltSmoothing", tiltSmoothing);
    }
    float twistFactor = 90.0f;        // tilt target per unit of horizontal slide (sign inverted)
    float twistDelayForReset = 0.2f;  // seconds after release before the tilt target returns to 0
    float tiltSmoothing = 0.5f;       // smooth time of the tilt, seconds

    static Controler* instance;

    Event<> onJump;
    Event<> onJumpForward;
    Event<> onJumpBackward;
    Event<> onShrink;
    Event<> onGrow;
    Event<Vector2, bool> onSlide;  // slide, pointer held
    Event<float> onTwist;          // smoothed tilt

    bool controlsLocked() const { return m_ControlsLocked; }
    bool isShrinkRequested() const { return m_IsShrinkRequested; }

    // Lock now and unlock after `duration` scaled seconds (never for infinity); replaces any
    // pending timed lock or unlock.
    void LockControls(float duration = Mathf::Infinity);
    // Unlock now and lock again after `duration` scaled seconds (never for infinity); replaces any
    // pending timed lock or unlock.
    void UnlockControls(float duration = Mathf::Infinity);

    // Each does nothing while locked. A press jumps once: the controller's own reading of a press
    // does not jump again in a frame in which a jump was made already (the tap on the title
    // screen that starts the run jumps through the starter area).
    void JumpForward();
    void JumpBackward();
    void ShrinkDrawKnife();  // also nothing when already closed
    void GrowDrawKnife();    // also nothing when not closed
    void Slide(Vector2 slide, bool isActive);
    void Twist(float twist);

    Vector2 slide() const { return m_Slide; }
    Vector2 startSlidePosition() const { return m_StartSlidePosition; }
    float smoothTiltTarget() const { return m_SmoothTiltTarget; }
    float smoothTilt() const { return m_SmoothTilt; }

    void Awake() override;
    // Reads the input once per frame: jump, shrink and grow, slide, then tilt.
    void Update() override;
    // Cancels the pending lock timer: the lock state stays as it is.
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StartLockTimer(float duration, bool lockedAfter);

    bool m_IsShrinkRequested = false;
    bool m_ControlsLocked = false;
    Vector2 m_StartSlidePosition;
    Vector2 m_PreviousSlidePosition;
    Vector2 m_Slide;
    float m_SmoothTiltTarget = 0.0f;
    float m_SmoothTilt = 0.0f;
    float m_PreviousSmoothTilt = 0.0f;
    float m_SmoothTiltVelocity = 0.0f;
    float m_Timer = 0.0f;
    unsigned long long m_JumpFrame = ~0ull;  // frame of the last jump raised
    Sequence m_LockTimer;                    // the pending end of a timed lock or unlock
};

}  // namespace game
