#include "game/lines/RidableLine.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/carving/SpiralsHolder.h"
#include "game/carving/Trunk.h"
#include "game/knife/DrawKnifePhysics.h"
#include "game/knife/MyGravity.h"
#include "game/lines/LineMeshRenderer.h"

namespace game {

REGISTER_COMPONENT(RidableLine);

void RidableLine::Awake() {
    // A rail usually draws itself: without an authored line, take the one on the same object.
    if (!line) line = GetComponent<LineMeshRenderer>();
}

float RidableLine::lenght() const {
    const LineMeshRenderer* l = line.get();
    return l ? l->lenght() : 0.0f;
}

float RidableLine::scale() const {
    const LineMeshRenderer* l = line.get();
    return l ? l->scale : 0.0f;
}

float RidableLine::GrowRadiusFor(const DrawKnifePhysics& knife) const {
    return radiusGrow < 0.0f ? knife.radiusGrow : radiusGrow;
}

float RidableLine::Shrink1RadiusFor(const DrawKnifePhysics& knife) const {
    return radiusShrink1 < 0.0f ? knife.radiusShrink1 : radiusShrink1;
}

float RidableLine::Shrink2RadiusFor(const DrawKnifePhysics& knife) const {
    return radiusShrink2 < 0.0f ? knife.radiusShrink2 : radiusShrink2;
}

// ---- Capture ----

void RidableLine::GetClosestPoints(Vector3 position, int& point1, int& point2, float& distanceOnSection,
                                   float& distanceOnLine) const {
    point1 = point2 = 0;
    distanceOnSection = distanceOnLine = 0.0f;
    const LineMeshRenderer* l = line.get();
    if (!l || l->count() < 2) return;
    const auto& P = l->positions;
    const int last = l->count() - 1;
    // The rail's points live in its line's object space.
    const Vector3 local = l->transform()->InverseTransformPoint(position);

    int k = 0;
    float best = Mathf::Infinity;
    for (int i = 0; i <= last; ++i) {
        float d = (P[i].position - local).sqrMagnitude();
        if (d < best) {
            best = d;
            k = i;
        }
    }
    if (k == 0) {
        k = 1;
    } else if (k != last) {
        // Which neighbour segment: probe one unit each way and take the nearer side.
        Vector3 back = P[k].position + Vector3::Normalize(P[k - 1].position - P[k].position);
        Vector3 ahead = P[k].position + Vector3::Normalize(P[k + 1].position - P[k].position);
        if ((local - ahead).sqrMagnitude() < (local - back).sqrMagnitude()) k = k + 1;
    }
    point1 = k - 1;
    point2 = k;
    const Vector3 dir = Vector3::Normalize(P[k].position - P[k - 1].position);
    const float s = Vector3::Dot(local - P[k - 1].position, dir);
    if (s < 0.0f && point1 != 0) {
        distanceOnSection = 0.0f;
        distanceOnLine = P[k - 1].distanceOnLine;
    } else {
        distanceOnSection = s;
        distanceOnLine = s + P[k - 1].distanceOnLine;
    }
}

bool RidableLine::Enter(DrawKnifePhysics* knife) {
    LineMeshRenderer* l = line.get();
    if (!knife || !l || l->count() < 2) return false;
    Rigidbody* body = knife->rb.get();
    if (!body) return false;
    // 1. Refusals.
    if (Time::time() < allowedToEnterTime || drawKnifeFixed || !isPlaying) return false;

    // 2. The segment under the knife.
    const Vector3 p = body->position();
    int point1, point2;
    float distanceOnSection, distanceOnLine;
    GetClosestPoints(p, point1, point2, distanceOnSection, distanceOnLine);
    const LineMeshPosition& P1 = l->positions[point1];
    const LineMeshPosition& P2 = l->positions[point2];
    const Vector3 seg = l->transform()->TransformDirection(P2.position - P1.position);
    const float segLength = seg.magnitude();
    const float c = segLength > 0.0f ? distanceOnSection / segLength : 0.0f;
    const float w = Mathf::Clamp01(c);
    const Quaternion q = Quaternion::Lerp(P1.rotation, P2.rotation, w);

    // 3. Distance and speed; the speed carries over from the rail the knife is on.
    const float enterX = distanceOnLine;
    float enterV =
        segLength > 0.0f ? Vector3::Dot(knife->velocity(), seg / segLength) / knife->speedFactor() : 0.0f;
    if (RidableLine* from = knife->currentRidableLine.get()) enterV = from->v_Fixed;

    // 4. Too slow, or beyond the end.
    if (enterV < minEnteringSpeed || enterX > l->lenght()) return false;

    a = 0.0f;
    x_Fixed = enterX;
    v_Fixed = enterV;

    // 5. Sideways offset in the rail's right and up axes.
    const Vector3 d = l->transform()->InverseTransformPoint(p) - Vector3::Lerp(P1.position, P2.position, w);
    offsetPosition = Vector2(Vector3::Dot(d, q * Vector3::right), Vector3::Dot(d, q * Vector3::up));
    velocityOffsetPosition = Vector2::zero;

    // 6. Rotation offset: the point's rotation first, then the rail object's (q x R, as the
    // rails were tuned with).
    const Quaternion R = l->transform()->rotation();
    offsetRotation = Quaternion::Inverse(q * R) * body->rotation();

    // The rail pose at the capture point, so the first step's gravity reads this rail.
    l->GetPositionAndDirection(x_Fixed, positionTarget, rotationTarget);

    // 7. Interpolation seed.
    const float step = Time::fixedDeltaTime();
    T2 = Time::fixedTime();
    T1 = T2 - step;
    X1 = X2 = x_Fixed;
    V1 = V2 = v_Fixed;

    // 8. The knife's reactions: closing around the rail, or landing beside it.
    knife->OnEnter(this);
    const float railScale = l->scale;
    const float r = offsetPosition.magnitude() + railScale / 2.0f;
    const float limit = knife->radius + railScale * tolerance;
    if (r < limit)
        knife->OnFrontEnter(this);
    else
        knife->OnSideEnter(this);

    // 9. Take the knife.
    drawKnifeFixed = knife;
    drawKnife = knife;
    currentMaxSpeed = maxSpeed;
    RidableLine* previous = knife->currentRidableLine.get();
    knife->currentRidableLine = this;

    // 10-12. Events, then the previous rail's exit actions before this rail's enter actions.
    onEnter.Invoke(this, previous, knife);
    if (previous && previous->isOnLineEvent) {
        previous->OnExitEvent.Invoke();
        previous->isOnLineEvent = false;
    }
    if (!isOnLineEvent) {
        OnEnterEvent.Invoke();
        isOnLineEvent = true;
    }
    return true;
}

// ---- Physics step ----

Vector3 RidableLine::KnifeGravity(const DrawKnifePhysics& knife) const {
    // Gravity pulls along the rail whenever it acts on the knife: its own (MyGravity turns the
    // engine's off for the knife body, so reading only the engine's flag would leave every rail
    // flat) or the engine's.
    Vector3 g = Vector3::zero;
    if (const MyGravity* own = knife.myGravity.get(); own && own->isActiveAndEnabled()) g += own->gravity;
    if (const Rigidbody* body = knife.rb.get(); body && body->useGravity()) g += Physics::gravity();
    return g;
}

void RidableLine::FixedUpdate() {
    DrawKnifePhysics* knife = drawKnifeFixed.get();
    LineMeshRenderer* l = line.get();
    if (!knife || !l) return;
    Rigidbody* body = knife->rb.get();
    if (!body) return;
    const float dt = Time::fixedDeltaTime();

    // 1. Integration.
    if (isPlaying) {
        float vel = v_Fixed;
        const float g = Vector3::Dot(KnifeGravity(*knife), rotationTarget * Vector3::forward);
        vel = vel + (g + a) * dt;
        vel = vel - vel * dragBySpeed * dt;
        vel = vel - vel * x_Fixed * dragByDistance * dt;
        vel = vel >= 0.0f ? vel - staticFriction * dt : vel + staticFriction * dt;
        if (vel > std::fabs(currentMaxSpeed)) vel = currentMaxSpeed;  // only forward speed is limited
        v_Fixed = vel;
        x_Fixed = x_Fixed + v_Fixed * dt * knife->speedFactor();
    } else {
        v_Fixed = 0.0f;
    }

    // 2. History for the frame interpolation.
    T1 = T2;
    T2 = Time::fixedTime();
    X1 = X2;
    V1 = V2;
    X2 = x_Fixed;
    V2 = v_Fixed;

    // 3-7. Place the knife.
    l->GetPositionAndDirection(x_Fixed, positionTarget, rotationTarget);
    offsetPosition = Vector2::SmoothDamp(offsetPosition, Vector2::zero, velocityOffsetPosition,
                                         knife->smoothTimePosition, Mathf::Infinity, dt);
    body->SetIsKinematic(true);
    body->MovePosition(positionTarget + (rotationTarget * Vector3::right) * offsetPosition.x +
                       (rotationTarget * Vector3::up) * offsetPosition.y);
    const float ease = knife->smoothTimeRotation > 0.0f ? dt / knife->smoothTimeRotation : 1.0f;
    offsetRotation = Quaternion::Lerp(offsetRotation, Quaternion::identity, ease);
    body->MoveRotation(rotationTarget * offsetRotation);
    body->SetVelocity((rotationTarget * Vector3::forward) * v_Fixed);
    body->SetAngularVelocity(Vector3::zero);

    // 8. Off the end, or too slow.
    if (x_Fixed > l->lenght() || v_Fixed < minEjectSpeed) Eject();
}

// ---- Ejection ----

void RidableLine::Eject() {
    DrawKnifePhysics* knife = drawKnifeFixed.get();
    if (!knife) return;
    if (knife->currentRidableLine.get() == this) knife->currentRidableLine = nullptr;
    knife->OnExit(this);
    if (x_Fixed > lenght())
        EndEject(*knife);
    else
        MiddleEject(*knife);
    onExit.Invoke(knife);
    if (isOnLineEvent) {
        OnExitEvent.Invoke();
        isOnLineEvent = false;
    }
    allowedToEnterTime = Time::time() + delayToReEnter / knife->speedFactor();
    if (!knife->isOnLine())
        if (Rigidbody* body = knife->rb.get()) body->SetIsKinematic(false);
    drawKnifeFixed = nullptr;
}

void RidableLine::EndEject(DrawKnifePhysics& knife) {
    LineMeshRenderer* l = line.get();
    Rigidbody* body = knife.rb.get();
    if (!l || !body) return;
    // 1. Keep the knife's collider off while it clears the end.
    if (!knife.isOnLine()) {
        const float t = std::min(std::fabs(enableColliderDistance / v_Fixed), 1.0f);
        if (t > 0.0f) knife.DisableCollider(t, 0.0f);
    }
    // 2. Off the end with the rail's speed.
    const LineMeshPosition& lastPoint = l->positions.back();
    const LineMeshPosition& beforeLast = l->positions[l->positions.size() - 2];
    const Vector3 lastForward = lastPoint.rotation * Vector3::forward;
    body->SetVelocity(l->transform()->TransformDirection(lastForward) * v_Fixed * knife.speedFactor());
    // 3. A rail that curls at its end throws the knife into a somersault.
    const float angle =
        Vector3::SignedAngle(beforeLast.rotation * Vector3::forward, lastForward, Vector3::right);
    // A zero-length last segment (or a knife at rest) gives no turn rate: the knife aligns.
    const float time = v_Fixed != 0.0f ? lastPoint.lenght / v_Fixed : 0.0f;
    const float angularSpeed = time != 0.0f ? angle / time : 0.0f;
    if (std::fabs(angularSpeed) > minAngularVelocityToFlip)
        knife.Flip(angularSpeed, 0.0f, 0.0f);
    else
        knife.AlignWithDirection();
    // 4.
    knife.OnEndExit(this);
}

void RidableLine::MiddleEject(DrawKnifePhysics& knife) {
    knife.DisableCollider(0.2f, 0.0f);
    if (Rigidbody* body = knife.rb.get()) body->SetVelocity((rotationTarget * Vector3::up) * 10.0f);
    knife.OnSideExit(this);
}

// ---- Frame update ----

void RidableLine::Update() {
    DrawKnifePhysics* knife = drawKnife.get();
    LineMeshRenderer* l = line.get();
    if (!knife || !l) return;
    const float length = l->lenght();

    // 1. One physics step behind, for smooth rendering. After an ejection the history stops
    // moving; the fraction is held at 1 so the values stay on the last step's instead of running
    // on along the rail (while riding it never leaves [0, 1)).
    const float step = Time::fixedDeltaTime();
    const float span = T2 - T1;
    const float f = span > 0.0f ? Mathf::Clamp01((Time::time() - step - T1) / span) : 1.0f;
    x = X1 + f * (X2 - X1);
    v = V1 + f * (V2 - V1);

    // 2-3. Digging.
    Trunk* t = trunk.get();
    if (t) {
        const float cut = (allowDigging && knife->allowDigging)
                              ? std::max(knife->radius, offsetPosition.magnitude())
                              : l->scale * 0.5f + 0.1f;
        isDigging = t->Dig(Vector2(x, cut), false);
    } else {
        isDigging = false;
    }
    if (isDigging && !lockDiggingEvent) {
        lockDiggingEvent = true;
        onStartDigging.Invoke(knife);
    } else if (!isDigging && lockDiggingEvent) {
        lockDiggingEvent = false;
        onStopDigging.Invoke(knife);
    }

    // 4. Inside the tube.
    if (x > 0.0f && x < length && l->scale > 2.0f * knife->radius) {
        isInside = true;
        if (!lockDrawKnifeInsideEvent) {
            lockDrawKnifeInsideEvent = true;
            onDrawKnifeInside.Invoke(knife);
        }
    } else {
        isInside = false;
        lockDrawKnifeInsideEvent = false;
    }

    // 5. Spirals break off past the end (unless the next trunk carries the cut on) or when the
    // ring is wider than the trunk.
    if (t && t->spiralsHolder) {
        const Trunk* next = nullptr;
        if (RidableLine* now = knife->currentRidableLine.get()) next = now->trunk.get();
        const bool linked = next && Trunk::CanTheseTrunksBeLinked(t, next);
        const float trunkScale = t->lineMeshRenderer ? t->lineMeshRenderer->scale : l->scale;
        if ((x > length && !linked) || trunkScale < 2.0f * knife->radius) {
            std::vector<BrokenSpiral*> broken = t->spiralsHolder->BreakSpirals();
            OnBreakSpirals.Invoke(broken);
        }
    }

    // 6. The frame side ends past the end.
    if (x > length) drawKnife = nullptr;
}

}  // namespace game
