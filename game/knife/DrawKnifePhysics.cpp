#include "game/knife/DrawKnifePhysics.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/carving/Trunk.h"
#include "game/fx/HapticManager.h"
#include "game/fx/SoundManager.h"
#include "game/hazards/Floater.h"
#include "game/knife/DrawKnifeCenterOfMass.h"
#include "game/knife/KnifeRunStats.h"
#include "game/knife/MyGravity.h"
#include "game/lines/LineMeshRenderer.h"
#include "game/lines/RidableLine.h"
#include "game/util/MyLib.h"

namespace game {

REGISTER_COMPONENT(DrawKnifePhysics);

DrawKnifePhysics* DrawKnifePhysics::main() {
    return dynamic_cast<DrawKnifePhysics*>(LevelKnife::Main());
}

Vector3 DrawKnifePhysics::velocity() const {
    const Rigidbody* body = rb.get();
    return body ? body->velocity() : Vector3::zero;
}

Transform* DrawKnifePhysics::centerOfMass() const {
    Transform* t = m_CenterOfMass.get();
    return t ? t : transform();
}

void DrawKnifePhysics::SetSpeedFactor(float f) {
    if (MyGravity* g = myGravity.get()) g->gravity = g->initGravity() * (f * f);
    m_SpeedFactor = f;
}

// ---- Lifecycle ----

void DrawKnifePhysics::Awake() {
    DrawKnife::Awake();
    // One knife at a time: the knife a next level's start section brings while this one still
    // rides goes away at once, before it can do anything.
    if (LevelKnife::Main()) {
        DestroyImmediate(gameObject());
        return;
    }
    m_Registered = true;
    LevelKnife::SetMain(this);
    if (auto* marker = GetComponentInChildren<DrawKnifeCenterOfMass>(true))
        m_CenterOfMass = marker->transform();
}

void DrawKnifePhysics::Start() {
    radius = radiusGrow;
    ChangeSize(radiusGrow, durationGrow, easeGrow);
    floater = GetComponent<Floater>();
    if (Floater* f = floater.get()) {
        f->SetEnabled(false);
        m_WaterEnter = f->OnWaterEnter.Subscribe([this] { StopAutoRotation(); });
    }
}

void DrawKnifePhysics::Update() {
    DrawKnife::Update();
    if (isDigging) diggingTime += Time::deltaTime();
}

void DrawKnifePhysics::OnDisable() {
    DrawKnife::OnDisable();
    m_ColliderStateSequence.Kill();
    m_WaterEnter.Unsubscribe();
}

void DrawKnifePhysics::OnDestroy() {
    if (m_Registered && LevelKnife::Main() == this) LevelKnife::SetMain(nullptr);
    m_DiggingStateSequence.Kill();
    m_LineSubscriptions.Clear();
}

// ---- Rotation controller ----

void DrawKnifePhysics::FixedUpdate() {
    if (!autoRotation) return;
    Rigidbody* body = rb.get();
    if (!body) return;
    const float dt = Time::fixedDeltaTime();
    const Vector3 w = body->angularVelocity();
    travelAngle += w * (57.29578f * dt);
    previouslyInMagnetAngle = inMagnetAngle;
    const Vector3 forward = body->rotation() * Vector3::forward;
    const Vector3 vel = body->velocity();
    const float a = forward.magnitude() * vel.magnitude() < 1e-15f ? 0.0f : Vector3::Angle(forward, vel);
    inMagnetAngle = a < magnetAngle * 0.5f;
    // Aligning waits until the knife has turned far enough since the flip and comes back into the
    // cone, so a flip is not cut short as it starts.
    if (travelAngle.magnitude() > minTravelAngle && inMagnetAngle && !previouslyInMagnetAngle)
        alignToDirection = true;
    if (alignToDirection) {
        Vector3 target = Quaternion::FromToRotation(Vector3::forward, vel).eulerAngles();
        target = Vector3(MyLib::NormalizeAngle360(target.x), MyLib::NormalizeAngle360(target.y),
                         MyLib::NormalizeAngle360(target.z));
        MyLib::DoRotationPID(target, body, rotationIntegral, kP, kI, kD);
    } else {
        float spin = (w * 57.29578f).magnitude();
        if (spin < 1.0f) spin = FlipSpeed.magnitude();
        // Gains that grow with the spin, so a fast somersault is caught without overshoot.
        kP = 0.08f * spin + 0.0002f * spin * spin;
        kI = 0.0f;
        kD = 0.03f * spin + 2.0f;
    }
}

// ---- Jumps and flips ----

void DrawKnifePhysics::Jump() {
    Jump(jumpSpeed, FlipSpeed);
}

void DrawKnifePhysics::Jump(Vector3 speed) {
    Jump(speed, FlipSpeed);
}

void DrawKnifePhysics::Jump(Vector3 speed, Vector3 angularSpeed) {
    if (!m_ReadyToJump || jumpsAvailable <= 0) return;
    Rigidbody* body = rb.get();
    if (!body) return;
    jumpsAvailable -= 1;
    const bool first = jumpsCount == 0;
    jumpsCount += 1;
    if (first) {
        PlayPhysic();
        EnableCollider(Mathf::Infinity, 0.0f);
    }
    const Vector3 v = body->velocity();
    auto axis = [](float s, float current) { return s > 0.0f ? std::max(s, current) : std::min(s, current); };
    body->SetVelocity(Vector3(axis(speed.x, v.x), axis(speed.y, v.y), axis(speed.z, v.z)));
    Flip(angularSpeed);
    lastJumpTime = Time::time();
    KnifeRunStats::CountJump();
    if (HapticManager* haptics = HapticManager::instance) haptics->LightImpact(10, 0.0f);
    if (SoundManager* sounds = SoundManager::instance)
        sounds->PlaySound(sounds->jump, transform()->position());
}

void DrawKnifePhysics::JumpForward() {
    Jump(jumpSpeed, FlipSpeed);
}

void DrawKnifePhysics::JumpBackward() {
    Jump(Vector3(jumpSpeed.x, jumpSpeed.y, -jumpSpeed.z), -FlipSpeed);
}

void DrawKnifePhysics::FrontFlip() {
    Flip(FlipSpeed);
}

void DrawKnifePhysics::BackFlip() {
    Flip(-FlipSpeed);
}

void DrawKnifePhysics::Flip(Vector3 angularSpeed) {
    if (Rigidbody* body = rb.get()) body->SetAngularVelocity(angularSpeed * Mathf::Deg2Rad);
    alignToDirection = false;
    autoRotation = true;
    previouslyInMagnetAngle = true;
    travelAngle = Vector3::zero;
}

void DrawKnifePhysics::AlignWithDirection() {
    alignToDirection = true;
    autoRotation = true;
}

void DrawKnifePhysics::StopAutoRotation() {
    autoRotation = false;
}

void DrawKnifePhysics::PlayPhysic() {
    if (Rigidbody* body = rb.get()) {
        body->SetIsKinematic(false);
        body->SetInterpolation(RigidbodyInterpolation::Interpolate);
    }
}

void DrawKnifePhysics::StopPhysic() {
    if (Rigidbody* body = rb.get()) {
        body->SetIsKinematic(true);
        body->SetInterpolation(RigidbodyInterpolation::None);
    }
}

// ---- Switches ----

// The collider switch acts on every collider of the knife's body, the main one and the pivot's,
// and remembers the main one's state: a knife parked with its collider off must not be caught by
// a rail or an entry volume through its pivot either.
void DrawKnifePhysics::SetColliderEnabled(bool enable) {
    if (Collider* main = drawKnifeCollider.get()) main->SetEnabled(enable);
    for (Collider* c : GetComponentsInChildren<Collider>(true)) {
        Rigidbody* owner = c->attachedRigidbody();
        if (c != drawKnifeCollider.get() && !c->isTrigger() && (!owner || owner == rb.get()))
            c->SetEnabled(enable);
    }
}

bool DrawKnifePhysics::colliderEnabled() const {
    const Collider* main = drawKnifeCollider.get();
    return main && main->enabled();
}

void DrawKnifePhysics::ColliderSwitch(bool enable, float duration, float delay) {
    m_ColliderStateSequence.Kill();
    const bool remembered = colliderEnabled();
    Ref<DrawKnifePhysics> self(this);
    auto apply = [self, enable] {
        if (self) self->SetColliderEnabled(enable);
    };
    auto restore = [self, remembered] {
        if (self) self->SetColliderEnabled(remembered);
    };
    m_ColliderStateSequence = NewSequence().SetTarget(this);
    if (delay > 0.0f)
        m_ColliderStateSequence.AppendInterval(delay).AppendCallback(apply);
    else
        apply();
    if (!std::isinf(duration)) m_ColliderStateSequence.AppendInterval(duration).AppendCallback(restore);
}

void DrawKnifePhysics::DigSwitch(bool enable, float duration, float delay) {
    m_DiggingStateSequence.Kill();
    const bool remembered = allowDigging;
    Ref<DrawKnifePhysics> self(this);
    auto apply = [self, enable] {
        if (self) self->allowDigging = enable;
    };
    auto restore = [self, remembered] {
        if (self) self->allowDigging = remembered;
    };
    m_DiggingStateSequence = NewSequence().SetTarget(this);
    if (delay > 0.0f)
        m_DiggingStateSequence.AppendInterval(delay).AppendCallback(apply);
    else
        apply();
    if (!std::isinf(duration)) m_DiggingStateSequence.AppendInterval(duration).AppendCallback(restore);
}

void DrawKnifePhysics::EnableCollider(float duration, float delay) {
    ColliderSwitch(true, duration, delay);
}

void DrawKnifePhysics::DisableCollider(float duration, float delay) {
    ColliderSwitch(false, duration, delay);
}

void DrawKnifePhysics::StartDigging(float duration, float delay) {
    DigSwitch(true, duration, delay);
}

void DrawKnifePhysics::StopDigging(float duration, float delay) {
    DigSwitch(false, duration, delay);
}

// ---- Rails and digging ----

void DrawKnifePhysics::OnEnter(RidableLine* line) {
    if (!line) return;
    m_LineSubscriptions +=
        line->onStartDigging.Subscribe([this](DrawKnifePhysics*) { OnLineStartDigging(); });
    m_LineSubscriptions += line->onStopDigging.Subscribe([this](DrawKnifePhysics*) { OnLineStopDigging(); });
    if (Trunk* trunk = line->trunk.get())
        m_LineSubscriptions += trunk->OnChangeTrunkWhileDigging.Subscribe([this] {
            onChangeTrunkWhileDigging.Invoke();
            diggingTime = 0.0f;
        });
}

void DrawKnifePhysics::OnLineStartDigging() {
    m_DigCount += 1;
    RequestDiggingEvaluation();
}

void DrawKnifePhysics::OnLineStopDigging() {
    m_DigCount -= 1;
    RequestDiggingEvaluation();
}

void DrawKnifePhysics::RequestDiggingEvaluation() {
    // Several rails reporting in one frame (a trunk ending as the linked one starts) give one
    // decision, once every rail has reported.
    if (m_DiggingEventRoutine.running()) return;
    m_DiggingEventRoutine = StartRoutine(EvaluateDiggingAtEndOfFrame());
}

Routine DrawKnifePhysics::EvaluateDiggingAtEndOfFrame() {
    co_await WaitForEndOfFrame();
    EvaluateDigging();
}

void DrawKnifePhysics::EvaluateDigging() {
    bool digging = m_DigCount > 0;
    if (!digging) {
        // Just before a trunk's front face with a ring narrower than the trunk counts as digging,
        // so the carving feedback does not drop for the frame the cut starts.
        const RidableLine* line = currentRidableLine.get();
        if (line && line->trunk && line->x_Fixed > -0.1f && line->x_Fixed < 0.0f &&
            2.0f * radius < line->scale())
            digging = true;
    }
    isDigging = digging;
    if (isDigging != m_PreviousIsDigging) {
        if (isDigging)
            onStartDigging.Invoke();
        else
            onStopDigging.Invoke();
        diggingTime = 0.0f;
    }
    m_PreviousIsDigging = isDigging;
    m_DiggingEventRoutine.Reset();
}

// ---- Contacts ----

void DrawKnifePhysics::OnCollisionEnter(const Collision& collision) {
    // Landing on static ground ends the rotation control, but not in the first 0.2 s of a jump.
    if (Time::time() - lastJumpTime < 0.2f) return;
    if (!collision.rigidbody || collision.rigidbody->isKinematic()) autoRotation = false;
}

void DrawKnifePhysics::OnTriggerStay(Collider* other) {
    // Rails are triggers: staying in one offers the knife to it, not in the first 0.1 s of a jump
    // (the knife leaving its start rail must not be caught again at once).
    if (!other || Time::time() - lastJumpTime < 0.1f) return;
    if (RidableLine* line = other->gameObject()->GetComponent<RidableLine>()) line->Enter(this);
}

}  // namespace game
