/*
 * Polls the current input source in Update and turns it into jump, shrink, grow, slide and twist
 * events. The lock is tested in the methods that raise events, not in Update, so slide and tilt
 * values keep moving while locked. Timed locks and unlocks share one timer, and both jumps stamp
 * the frame number that Update checks before jumping itself.
 */
#include "game/flow/Controler.h"

#include <cmath>
#include "engine/assets/ComponentRegistry.h"

#include "game/flow/ControlInput.h"
#include "game/flow/MT_Game.h"
#include "game/flow/MenuManager.h"

namespace game {

REGISTER_COMPONENT(Controler);

namespace {
bool OnPlayScreen() {
    MenuManager* menus = MenuManager::instance;
    return menus && dynamic_cast<const MT_Game*>(menus->CurrentMenu()) != nullptr;
}

// On a 540 by 960 screen the pixel (405, 480) becomes (0.25, 0). An empty screen gives zero
// instead of a division by zero.
Vector2 Normalized(const ControlInput& input) {
    Vector2 p = input.PointerPosition();
    Vector2 size = input.ScreenSize();
    if (size.x <= 0.0f || size.y <= 0.0f) return Vector2();
    return Vector2((p.x - size.x / 2.0f) / size.x, (p.y - size.y / 2.0f) / size.y);
}
}  // namespace

Controler* Controler::instance = nullptr;

void Controler::Awake() {
    instance = this;
}

void Controler::OnDestroy() {
    // Another controller may have taken the slot in its own Awake, and its registration must
    // survive.
    if (instance == this) instance = nullptr;
}

void Controler::OnDisable() {
    CancelInvoke();
    m_LockTimer.Kill();
}

void Controler::LockControls(float duration) {
    m_ControlsLocked = true;
    StartLockTimer(duration, false);
}

void Controler::UnlockControls(float duration) {
    m_ControlsLocked = false;
    StartLockTimer(duration, true);
}

void Controler::StartLockTimer(float duration, bool lockedAfter) {
    // The old timer dies even when the new duration is infinite; otherwise it would still flip the
    // lock later.
    m_LockTimer.Kill();
    if (std::isinf(duration)) return;
    m_LockTimer = NewSequence()
                      .AppendInterval(duration)
                      .AppendCallback([this, lockedAfter] { m_ControlsLocked = lockedAfter; })
                      .SetTarget(this);
}

void Controler::JumpForward() {
    if (m_ControlsLocked) return;
    m_JumpFrame = Time::frameCount();
    onJumpForward.Invoke();
    onJump.Invoke();
}

void Controler::JumpBackward() {
    if (m_ControlsLocked) return;
    m_JumpFrame = Time::frameCount();
    onJumpBackward.Invoke();
    onJump.Invoke();
}

void Controler::ShrinkDrawKnife() {
    // The flag changes only together with its event, so a press or release made under a lock is
    // still pending for Update once the lock ends.
    if (m_ControlsLocked || m_IsShrinkRequested) return;
    m_IsShrinkRequested = true;
    onShrink.Invoke();
}

void Controler::GrowDrawKnife() {
    if (m_ControlsLocked || !m_IsShrinkRequested) return;
    m_IsShrinkRequested = false;
    onGrow.Invoke();
}

void Controler::Slide(Vector2 slide, bool isActive) {
    if (!m_ControlsLocked) onSlide.Invoke(slide, isActive);
}

void Controler::Twist(float twist) {
    if (!m_ControlsLocked) onTwist.Invoke(twist);
}

void Controler::Update() {
    const ControlInput& input = ControlInput::Current();
    const bool playing = OnPlayScreen();

    // One press, one jump: a pointer press and a Space press in the same frame, or a press that
    // already jumped through the starter area this frame, jump once.
    if (playing && (input.PointerDown() || input.SpaceDown()) && m_JumpFrame != Time::frameCount())
        JumpForward();
    if (playing) {
        if (input.Pointer() || input.Space())
            ShrinkDrawKnife();
        else
            GrowDrawKnife();
    }
    if (input.PointerDown()) m_StartSlidePosition = Normalized(input);
    if (input.Pointer() && playing) m_Slide = Normalized(input) - m_StartSlidePosition;

    // The squared limit of 1e-10 is a move of 1e-5 screen units. Press and release are published
    // even without movement, because the held flag changes.
    if ((m_Slide - m_PreviousSlidePosition).sqrMagnitude() >= 1e-10f || input.PointerDown() ||
        input.PointerUp())
        Slide(m_Slide, input.Pointer());
    m_PreviousSlidePosition = m_Slide;

    if (input.Pointer()) {
        m_Timer = 0.0f;
        // A slide of 0.25 with the default factor of 90 targets a tilt of -22.5.
        m_SmoothTiltTarget = m_Slide.x * -twistFactor;
    } else if (m_Timer > twistDelayForReset) {
        m_SmoothTiltTarget = 0.0f;
    } else {
        m_Timer += Time::deltaTime();
    }

    m_SmoothTilt = Mathf::SmoothDamp(m_SmoothTilt, m_SmoothTiltTarget, m_SmoothTiltVelocity, tiltSmoothing,
                                     Mathf::Infinity, Time::deltaTime());
    if (m_SmoothTilt != m_PreviousSmoothTilt) {
        Twist(m_SmoothTilt);
        m_PreviousSmoothTilt = m_SmoothTilt;
    }
}

}  // namespace game
