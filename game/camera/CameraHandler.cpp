#include "game/camera/CameraHandler.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"

// The steering below is written so that it never depends on how a division by zero comes out,
// but the rest of the framing still compares against exact zeros and infinities: a fast-math
// build would quietly change when the camera steers.
#if defined(__FAST_MATH__)
#error "the camera framing needs IEEE floating point: build without -ffast-math"
#endif

namespace game {

REGISTER_COMPONENT(CameraHandler);

namespace {
// The engine's smooth-damp keeps value and velocity when dt <= 0. The framing seeds its state
// with values exactly on their targets (a reset puts depth, field of view and orientation offset
// there), where a paused frame would otherwise compute 0 / 0; the guard here keeps that promise
// whatever the engine does.
float Smooth(float current, float target, float& velocity, float smoothTime, float dt) {
    if (!(dt > 0.0f)) return current;
    return Mathf::SmoothDamp(current, target, velocity, smoothTime, Mathf::Infinity, dt);
}
Vector3 Smooth(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float dt) {
    if (!(dt > 0.0f)) return current;
    return Vector3::SmoothDamp(current, target, velocity, smoothTime, Mathf::Infinity, dt);
}
// A direction with a tiny length (1e-5 or less) counts as none.
Vector3 NormalizedOrZero(Vector3 v) {
    float m = v.magnitude();
    return m > 1e-5f ? v / m : Vector3::zero;
}
// Below this squared length there is no direction to look along.
constexpr float kNoDirection = 1e-12f;
}  // namespace

// ---- Angle arithmetic ----

float CameraHandler::Wrap(float v) {
    return Mathf::Repeat(v, 360.0f);
}

float CameraHandler::Turn(float a, float b) {
    float d = Wrap(b - a);
    return d > 180.0f ? d - 360.0f : d;
}

float CameraHandler::NormalizeAngle360(float angle) {
    float a = Wrap(angle);
    if (a > 180.0f) a -= 360.0f;
    if (a < 0.0f) a += 360.0f;
    return a;
}

float CameraHandler::ClampAngle(float angle, float min, float max) {
    const float A = NormalizeAngle360(angle), lo = NormalizeAngle360(min), hi = NormalizeAngle360(max);
    const bool inside = lo < hi ? (lo <= A && A <= hi) : (A <= hi || A >= lo);
    if (inside) return angle;
    float result = std::fabs(Turn(A, lo)) < std::fabs(Turn(A, hi)) ? lo : hi;
    if (angle < 0.0f) {
        result = NormalizeAngle360(result);
        if (result > 180.0f) result -= 360.0f;
    }
    return result;
}

// ---- Commands ----

void CameraHandler::LoadProfile(const std::shared_ptr<CameraProfile>& newProfile, bool createCopy) {
    if (!newProfile) {
        Log::Error("CameraHandler.LoadProfile: no profile given (", gameObject()->name(), ")");
        return;
    }
    if (createCopy) {
        auto copy = std::make_shared<CameraProfile>(*newProfile);
        copy->SetName(newProfile->name() + "_copy");
        profile = std::move(copy);
    } else {
        profile = newProfile;
    }
    _currentProfileRef = newProfile;
    ApplyClipPlanes();
}

void CameraHandler::ResetProfile() {
    if (firstProfile) LoadProfile(firstProfile, true);
}

void CameraHandler::Track(const std::vector<Transform*>& newTargets, float smoothTime) {
    targets.assign(newTargets.begin(), newTargets.end());
    positions = {};
    if (profile) profile->smoothTimeTarget = smoothTime;
}

void CameraHandler::Track(const std::vector<Transform*>& newTargets) {
    Track(newTargets, profile ? profile->smoothTimeTarget : 0.0f);
}

void CameraHandler::Track(Transform* target, float smoothTime) {
    Track(std::vector<Transform*>{target}, smoothTime);
}

void CameraHandler::Track(Transform* target) {
    Track(std::vector<Transform*>{target});
}

void CameraHandler::Track(const std::vector<Vector3>& newPositions, float smoothTime) {
    positions = newPositions;
    targets = {};
    if (profile) profile->smoothTimeTarget = smoothTime;
}

void CameraHandler::Track(const std::vector<Vector3>& newPositions) {
    Track(newPositions, profile ? profile->smoothTimeTarget : 0.0f);
}

void CameraHandler::Track(const Vector3& position, float smoothTime) {
    Track(std::vector<Vector3>{position}, smoothTime);
}

void CameraHandler::Track(const Vector3& position) {
    Track(std::vector<Vector3>{position});
}

void CameraHandler::ResetTargets() {
    targets = {};
    positions = {};
}

void CameraHandler::SetDepth(float depth, float smoothTime) {
    if (!profile) return;
    profile->depth = depth;
    profile->smoothTimeDepth = smoothTime;
}

void CameraHandler::SetDepth(float depth) {
    if (profile) profile->depth = depth;
}

void CameraHandler::Shake(float duration, float amplitude, float frequence, float smoothTime) {
    timerVibrations = duration;
    amplitudeVibrations = amplitude;
    frequenceVibrations = frequence;
    smoothTimeVibrations = smoothTime;
}

void CameraHandler::AutoRotate(bool onY, bool onX) {
    AutoRotate(onY, onX, Vector2(1.0f, 1.0f));
}

void CameraHandler::AutoRotate(bool onY, bool onX, Vector2 alignFactor) {
    if (!profile) return;
    profile->autoRotationY = onY;
    profile->autoRotationX = onX;
    profile->alignFactor = alignFactor;
}

void CameraHandler::SetCameraDirection(const Vector3& direction) {
    if (profile) SetCameraDirection(direction, profile->speedToOrientation);
}

void CameraHandler::SetCameraDirection(const Vector3& direction, float speed) {
    Transform* parent = transform()->parent();
    Vector3 up = parent ? parent->up() : Vector3::up;
    SetCameraOrientation(Quaternion::LookRotation(direction, up).eulerAngles(), speed);
}

void CameraHandler::SetCameraOrientation(const Vector3& angle) {
    if (profile) SetCameraOrientation(angle, profile->speedToOrientation);
}

void CameraHandler::SetCameraOrientation(const Vector3& angle, float speed) {
    if (!profile) return;
    profile->targetOrientation = angle;
    profile->speedToOrientation = speed;
}

void CameraHandler::ReleaseCameraOrientation() {
    if (profile) profile->speedToOrientation = 0.0f;
}

void CameraHandler::Reset() {
    ResetProfile();
    Transform* t = transform();
    t->SetLocalPosition(initPosition);
    t->SetLocalEulerAngles(initEulerAngle);
    const Vector3 localPosition = t->localPosition();
    const Vector3 localEuler = t->localEulerAngles();
    if (profile) {
        const CameraProfile& p = *profile;
        // Seeded with the framing pass's own formulas (look direction from the look angles, the
        // view-frame offset turned by Look of that direction), so that its first pass puts the
        // camera back on this pose. Rotating forward by the local rotation and then by the
        // negated orientation offset, or turning the view-frame offset by the world rotation,
        // disagree with those formulas as soon as the profile carries an orientation offset: the
        // camera then leapt by up to depth x the offset's angle on the next frame.
        const Vector3 f = Quaternion::Euler(localEuler - p.orientationOffset) * Vector3::forward;
        smoothPosOffset = GetPosOffset(p.positionOffset, p.selfPositionOffset, f);
        smoothEulerAngleOffset = p.orientationOffset;
        // The look-ahead and the shake offset keep their values through a reset; they are part of
        // the pose too, so the framing point is found without them.
        lastKnownPosition =
            localPosition + f * p.depth - smoothPosOffset - smoothPosVibration - smoothPosPredictMove;
    }
    posTargets = posTargetsPrevious = smoothPosTargets = lastKnownPosition;
    velocitySmoothPosTargets = Vector3::zero;
    orientationSpeed = Vector3::zero;
    eulerAngleLookAt = localEuler - (profile ? profile->orientationOffset : Vector3::zero);
    lookPoint = lookPointPrevious = lastKnownPosition + smoothPosPredictMove;
    if (profile) smoothDepth = profile->depth;
    if (controlledCamera)
        smoothFOV = controlledCamera->orthographic ? controlledCamera->orthographicSize
                                                   : controlledCamera->fieldOfView;
}

// ---- Creation ----

void CameraHandler::Awake() {
    firstProfile = profile;
    controlledCamera = GetComponent<Camera>();
    initPosition = transform()->localPosition();
    initEulerAngle = transform()->localEulerAngles();
    Reset();
}

void CameraHandler::ApplyClipPlanes() {
    if (!controlledCamera || !profile) return;
    controlledCamera->farClipPlane = profile->far;
    controlledCamera->nearClipPlane = profile->near;
}

// ---- Framing ----

bool CameraHandler::CheckMatch(const std::vector<Ref<Transform>>& l1, const std::vector<Ref<Transform>>& l2) {
    if (l1.size() != l2.size()) return false;
    // The same object, also once destroyed: a destroyed target is not a change of targets.
    for (size_t i = 0; i < l1.size(); ++i)
        if (!(l1[i].lifeToken() == l2[i].lifeToken())) return false;
    return true;
}

bool CameraHandler::CheckMatch(const std::vector<Vector3>& l1, const std::vector<Vector3>& l2) {
    if (l1.size() != l2.size()) return false;
    for (size_t i = 0; i < l1.size(); ++i)
        if (l1[i] != l2[i]) return false;  // the engine's vector equality
    return true;
}

void CameraHandler::GetPossitionsMinMaxOfTarget(const std::vector<Ref<Transform>>& trackedTargets,
                                                const std::vector<Vector3>& trackedPositions) {
    Vector3 min = lastKnownPosition, max = lastKnownPosition;
    if (trackedTargets.empty() && trackedPositions.empty()) {
        minTargetsPosition = min;
        maxTargetsPosition = max;
        return;
    }
    bool any = false;
    Vector3 lo, hi;
    auto fold = [&](const Vector3& p) {
        lo = any ? Vector3::Min(lo, p) : p;
        hi = any ? Vector3::Max(hi, p) : p;
        any = true;
    };
    for (const Ref<Transform>& t : trackedTargets)
        if (t) fold(t->position());
    for (const Vector3& p : trackedPositions)
        fold(p);
    if (any) {
        min = lo;
        max = hi;
    }
    minTargetsPosition = min;
    maxTargetsPosition = max;
    lastKnownPosition = (min + max) / 2.0f;
}

Vector2 CameraHandler::GetAlignFactor(Vector2 factor, Vector2 current, Vector3 w, Vector2 arcStart,
                                      Vector2 arcEnd) const {
    const Vector3 u = transform()->InverseTransformDirection(w);
    // t: how far past the middle of the arc the angle stands, toward the end the point moves to.
    auto fade = [](float start, float end, float angle, float divisorSign) {
        const float range = Turn(start, end);
        if (range == 0.0f) return 0.0f;
        const float mid = (start + end) / 2.0f;
        return Mathf::Clamp01(Turn(mid, angle) / (divisorSign * range / 2.0f));
    };
    Vector2 result = factor;
    if (u.y != 0.0f)
        result.x = factor.x * (1.0f - fade(arcStart.x, arcEnd.x, current.x, u.y > 0.0f ? -1.0f : 1.0f));
    if (u.x != 0.0f)
        result.y = factor.y * (1.0f - fade(arcStart.y, arcEnd.y, current.y, u.x < 0.0f ? -1.0f : 1.0f));
    return result;
}

Vector3 CameraHandler::GetEulerAngleLookAt(Vector3 current, Vector3 eye, Vector3 point, bool xFrozen,
                                           bool yFrozen, Vector2 a) {
    const float dist = (eye - point).magnitude();
    const Vector3 g = Quaternion::Euler(current) * Vector3::forward;
    // The angles of Look from a virtual eye pulled back along the current view by (1/a - 1) x
    // dist: a share a of the turn toward the point. With the eye on the point there is nothing to
    // look along (Look of a zero vector would read 0, 0): the axis keeps its angle.
    auto lookAngles = [&](float share, Vector3& out) {
        const Vector3 p = eye + (1.0f - 1.0f / share) * dist * g;
        const Vector3 d = point - p;
        if (d.sqrMagnitude() <= kNoDirection) return false;
        out = Quaternion::LookRotation(d).eulerAngles();
        return true;
    };
    Vector3 result = current;
    Vector3 angles;
    if (a.x > 0.0f && !xFrozen && lookAngles(a.x, angles)) result.x = angles.x;
    if (a.y > 0.0f && !yFrozen && lookAngles(a.y, angles)) result.y = angles.y;
    result.z = current.z;
    return result;
}

Vector3 CameraHandler::GetSpeedToOrientation(Vector3 current, Vector3 target, Vector3& speed,
                                             float dt) const {
    const CameraProfile& p = *profile;
    const Vector3 d =
        Vector3(Turn(current.x, target.x), Turn(current.y, target.y), Turn(current.z, target.z)) *
        Mathf::Deg2Rad;
    const Vector3 n = NormalizedOrZero(d);
    for (int i = 0; i < 3; ++i) {
        const float a = p.AccToOrientation * std::fabs(n[i]);
        const float s = d[i] >= 0.0f ? 1.0f : -1.0f;
        // Brake when stopping takes longer than arriving and the axis already turns the right
        // way. A zero speed never brakes and an axis with no share of the acceleration keeps its
        // speed, stated here instead of left to divisions by zero.
        bool brake = false;
        if (a != 0.0f && speed[i] != 0.0f) {
            const float timeToStop = std::fabs(speed[i] / a);
            const float timeToReach = std::fabs(d[i] / speed[i]);
            brake = timeToStop > timeToReach && s == Mathf::Sign(speed[i]);
        }
        speed[i] += (brake ? -s : s) * a * dt;
    }
    if (speed.magnitude() > p.speedToOrientation) speed = NormalizedOrZero(speed) * p.speedToOrientation;
    Vector3 rate;
    for (int i = 0; i < 3; ++i)
        rate[i] = std::fabs(speed[i] * dt) > std::fabs(d[i]) ? -speed[i] * d[i] : speed[i];
    return rate;
}

Vector3 CameraHandler::GetPosOffset(Vector3 offset, Vector3 selfOffset, Vector3 forward) const {
    return offset + Quaternion::LookRotation(forward) * selfOffset;
}

Vector3 CameraHandler::GetPosDepth(Vector3 forward, float depth, Vector3 min, Vector3 max, float sizeFactor,
                                   float dt) {
    smoothDepth = Smooth(smoothDepth, depth + (max - min).magnitude() * sizeFactor, velocitySmoothDepth,
                         profile->smoothTimeDepth, dt);
    return -forward * smoothDepth;
}

float CameraHandler::Aspect() const {
    if (controlledCamera) return controlledCamera->aspect();
    // Without a camera, the screen's current shape.
    const int h = Screen::height();
    return h > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(h) : 1.0f;
}

float CameraHandler::GetVerticalFOV(float horizontal) const {
    return 2.0f * std::atan(std::tan(horizontal * 0.5f * Mathf::Deg2Rad) / Aspect()) * Mathf::Rad2Deg;
}

float CameraHandler::GetFOV() const {
    const CameraProfile& p = *profile;
    const float L = GetVerticalFOV(p.minHorizontalFOV), U = GetVerticalFOV(p.maxHorizontalFOV);
    float v =
        p.axis == CameraProfile::FovOrientation::HORIZONTAL ? GetVerticalFOV(p.fieldOfView) : p.fieldOfView;
    if (v < L)
        v = L;
    else if (v > U)
        v = U;
    if (v < p.minVerticalFOV)
        v = p.minVerticalFOV;
    else if (v > p.maxVerticalFOV)
        v = p.maxVerticalFOV;
    const float k = controlledCamera && controlledCamera->orthographic ? p.targetsSizeFactor : 0.0f;
    return v + v * (maxTargetsPosition - minTargetsPosition).magnitude() * k / 100.0f;
}

Vector3 CameraHandler::GetPosVibrations(Vector3 current, float frequency, float amplitude, float dt) {
    if (frequency == 0.0f || amplitude == 0.0f) {
        timerFrequencyVibrations = 0.0f;
        return Vector3::zero;
    }
    timerFrequencyVibrations += dt;
    const float period = 1.0f / frequency;
    if (timerFrequencyVibrations <= period) return current;
    timerFrequencyVibrations -= period;
    // Drawn one after the other: x, then y, then z.
    Vector3 offset;
    offset.x = Random::Range(-amplitude, amplitude);
    offset.y = Random::Range(-amplitude, amplitude);
    offset.z = Random::Range(-amplitude, amplitude);
    return offset;
}

void CameraHandler::LateUpdate() {
    Frame(Time::deltaTime());
}

void CameraHandler::Frame(float dt) {
    if (!profile) return;
    // Held by value for the pass: a command from elsewhere cannot free it under us.
    const std::shared_ptr<CameraProfile> held = profile;
    const CameraProfile& p = *held;
    Transform* t = transform();

    bool changed = false;
    if (!CheckMatch(previousTargets, targets)) {
        previousTargets = targets;
        changed = true;
    }
    if (!CheckMatch(previousPositions, positions)) {
        previousPositions = positions;
        changed = true;
    }

    GetPossitionsMinMaxOfTarget(targets, positions);

    posTargetsPrevious = posTargets;
    posTargets = (minTargetsPosition + maxTargetsPosition) / 2.0f;
    // A new tracked set is not a movement: no look-ahead spike when the targets switch.
    if (changed) posTargetsPrevious = posTargets;

    smoothPosTargets = Smooth(smoothPosTargets, posTargets, velocitySmoothPosTargets, p.smoothTimeTarget, dt);

    const Vector3 v = dt > 0.0f ? (posTargets - posTargetsPrevious) / dt : Vector3::zero;
    posPredictMove = Vector3::Scale(v, p.predictFactor);
    smoothPosPredictMove =
        Smooth(smoothPosPredictMove, posPredictMove, velocitySmoothPosPredictMove, p.smoothTimePredict, dt);

    lookPointPrevious = lookPoint;
    lookPoint = smoothPosPredictMove + smoothPosTargets;
    const Vector3 w = dt > 0.0f ? (lookPoint - lookPointPrevious) / dt : Vector3::zero;

    const Vector3 o = p.targetOrientation;
    const Vector3 arcStart(o.x + p.minAngleX, o.y + p.minAngleY, o.z + p.minAngleZ);
    const Vector3 arcEnd(o.x + p.maxAngleX, o.y + p.maxAngleY, o.z + p.maxAngleZ);

    const Vector2 a = GetAlignFactor(p.alignFactor, Vector2(eulerAngleLookAt.x, eulerAngleLookAt.y), w,
                                     Vector2(arcStart.x, arcStart.y), Vector2(arcEnd.x, arcEnd.y));

    const Vector3 eye = t->localPosition() - smoothPosOffset - smoothPosVibration;
    eulerAngleLookAt =
        GetEulerAngleLookAt(eulerAngleLookAt, eye, lookPoint, !p.autoRotationX, !p.autoRotationY, a);

    // Steering target: the profile's orientation while any axis is inside its arc, else the
    // nearest allowed angles.
    const Vector3 c(ClampAngle(eulerAngleLookAt.x, arcStart.x, arcEnd.x),
                    ClampAngle(eulerAngleLookAt.y, arcStart.y, arcEnd.y),
                    ClampAngle(eulerAngleLookAt.z, arcStart.z, arcEnd.z));
    bool steer = true;
    Vector3 target;
    bool anyInside = false;
    for (int i = 0; i < 3; ++i)
        if (std::fabs(eulerAngleLookAt[i] - c[i]) < 0.01f) anyInside = true;
    if (anyInside) {
        steer = p.align;
        target = o;
    } else {
        target = c;
        Log::Info(eulerAngleLookAt.y, " / ", c.y);
    }
    if (steer) {
        const Vector3 r = GetSpeedToOrientation(eulerAngleLookAt, target, orientationSpeed, dt);
        eulerAngleLookAt += r * Mathf::Rad2Deg * dt;
    }

    const Vector3 f = Quaternion::Euler(eulerAngleLookAt) * Vector3::forward;

    posOffset = GetPosOffset(p.positionOffset, p.selfPositionOffset, f);
    smoothPosOffset =
        Smooth(smoothPosOffset, posOffset, velocitySmoothPosOffset, p.smoothTimeOffsetPosition, dt);

    posDepth = GetPosDepth(f, p.depth, minTargetsPosition, maxTargetsPosition, p.sizeFactorDepth, dt);

    smoothFOV = Smooth(smoothFOV, GetFOV(), velocitySmoothOrthographicSize, p.smoothTimeFOV, dt);
    if (controlledCamera) {
        controlledCamera->orthographicSize = smoothFOV;
        controlledCamera->fieldOfView = smoothFOV;
    }

    eulerAngleOffset = p.orientationOffset;
    float* velocities[3] = {&velocitySmoothEulerAngleOffset_X, &velocitySmoothEulerAngleOffset_Y,
                            &velocitySmoothEulerAngleOffset_Z};
    for (int i = 0; i < 3; ++i) {
        const float current = smoothEulerAngleOffset[i];
        smoothEulerAngleOffset[i] = Smooth(current, current + Turn(current, eulerAngleOffset[i]),
                                           *velocities[i], p.smoothTimeOffsetOrientation, dt);
    }

    if (timerVibrations > 0.0f) {
        timerVibrations -= dt;
        posVibration = GetPosVibrations(posVibration, frequenceVibrations, amplitudeVibrations, dt);
    } else {
        posVibration = Vector3::zero;
    }
    smoothPosVibration =
        Smooth(smoothPosVibration, posVibration, velocitySmoothVibrations, smoothTimeVibrations, dt);

    t->SetLocalPosition(smoothPosTargets + smoothPosPredictMove + posDepth + smoothPosOffset +
                        smoothPosVibration);
    t->SetLocalEulerAngles(eulerAngleLookAt + smoothEulerAngleOffset);
}

}  // namespace game
