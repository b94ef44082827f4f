/*
 * Implements the Vector3 operations that need a square root, trigonometry or several steps.
 * Normalize underlies the direction code: it returns zero for a vector too short to have a
 * direction, and OrthoNormalize tests for that zero to choose a fallback axis. No state is kept
 * between calls; SmoothDamp and OrthoNormalize write their results back through the caller's
 * references.
 */
#include "engine/math/Vector3.h"

namespace engine {

Vector3 Vector3::Normalize(Vector3 v) {
    float m = v.magnitude();
    return m > 1e-5f ? v / m : zero;
}

float Vector3::Distance(Vector3 a, Vector3 b) {
    return (a - b).magnitude();
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 d = target - current;
    float sq = d.sqrMagnitude();
    if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + d / std::sqrt(sq) * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    float sq = v.sqrMagnitude();
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    float sq = Dot(onNormal, onNormal);
    if (sq < Mathf::Epsilon) return zero;
    // Dividing by the squared length lets onNormal have any usable length: (3, 4, 0) onto (2, 0,
    // 0) scales it by 6 / 4 and gives (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sq);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    float sq = Dot(planeNormal, planeNormal);
    if (sq < Mathf::Epsilon) return v;
    return v - planeNormal * (Dot(v, planeNormal) / sq);
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // The axis only picks the sign: right to up is +90 about (0, 0, 1) and -90 about (0, 0, -1).
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

namespace {
// Some unit vector perpendicular to the unit vector n: crossed with right unless n is almost
// along right, then with up.
Vector3 AnyPerpendicular(Vector3 n) {
    Vector3 p = Vector3::Cross(n, Vector3::right);
    if (p.sqrMagnitude() < 1e-6f) p = Vector3::Cross(n, Vector3::up);
    return Vector3::Normalize(p);
}
}  // namespace

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    float currentLength = current.magnitude();
    float targetLength = target.magnitude();
    // Without two usable directions there is no angle to limit, so this becomes a straight move
    // and maxRadiansDelta is ignored.
    if (currentLength <= 1e-5f || targetLength <= 1e-5f)
        return MoveTowards(current, target, maxMagnitudeDelta);
    Vector3 from = current / currentLength;
    Vector3 to = target / targetLength;
    float angle = std::acos(Mathf::Clamp(Dot(from, to), -1.0f, 1.0f));
    float length = Mathf::MoveTowards(currentLength, targetLength, maxMagnitudeDelta);
    if (angle <= maxRadiansDelta) return to * length;
    // Rodrigues rotation of from within the plane it spans with to.
    Vector3 axis = Cross(from, to);
    axis = axis.sqrMagnitude() > 1e-12f ? Normalize(axis) : AnyPerpendicular(from);
    // Unit vector at right angles to from, on the side of to. Turning (1, 0, 0) towards (0, 1, 0)
    // by 0.5 radians has side (0, 1, 0) and dir of about (0.878, 0.479, 0).
    Vector3 side = Cross(axis, from);
    Vector3 dir = from * std::cos(maxRadiansDelta) + side * std::sin(maxRadiansDelta);
    return Normalize(dir) * length;
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent) {
    // The normal must be settled first because the tangent is flattened against it: normal (0, 2,
    // 0) with tangent (1, 1, 0) becomes (0, 1, 0) and (1, 0, 0).
    normal = Normalize(normal);
    if (normal == zero) normal = forward;
    tangent = Normalize(ProjectOnPlane(tangent, normal));
    if (tangent == zero) tangent = AnyPerpendicular(normal);
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // Written as a negation so that a NaN step also returns here, leaving the velocity untouched.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float decay = Mathf::SmoothDampDecay(omega * deltaTime);
    Vector3 change = current - target;
    Vector3 originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    float sq = change.sqrMagnitude();
    // An infinite maxSpeed makes maxChange infinite, so this clamp never applies.
    if (sq > maxChange * maxChange) change = change / std::sqrt(sq) * maxChange;
    target = current - change;
    // Closed-form critically damped step, with decay in the role of exp(-omega * t): the offset
    // becomes (change + temp) * decay, and the velocity line is its time derivative.
    Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;
    // Past the original target along the approach direction means an overshoot.
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        // Leftover velocity would carry the next step past the target again.
        currentVelocity = zero;
    }
    return output;
}

}  // namespace engine
