#include "engine/math/Quaternion.h"

namespace engine {
namespace {

Quaternion Scaled(Quaternion q, float s) {
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}
Quaternion Sum(Quaternion a, Quaternion b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

// Wraps degrees into [0, 360); the final check catches tiny negatives that round up to 360.
float Wrap360(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    if (w < 0.0f) w += 360.0f;
    if (w >= 360.0f) w = 0.0f;
    return w;
}

// A unit vector perpendicular to the unit vector n: Cross(n, right), or Cross(n, up) when n lies
// along right.
Vector3 AnyPerpendicular(Vector3 n) {
    Vector3 p = Vector3::Cross(n, Vector3::right);
    if (p.sqrMagnitude() < 1e-6f) p = Vector3::Cross(n, Vector3::up);
    return Vector3::Normalize(p);
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    float hx = x * Mathf::Deg2Rad * 0.5f;
    float hy = y * Mathf::Deg2Rad * 0.5f;
    float hz = z * Mathf::Deg2Rad * 0.5f;
    Quaternion qx(std::sin(hx), 0.0f, 0.0f, std::cos(hx));
    Quaternion qy(0.0f, std::sin(hy), 0.0f, std::cos(hy));
    Quaternion qz(0.0f, 0.0f, std::sin(hz), std::cos(hz));
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = Vector3::Normalize(axis);
    if (n == Vector3::zero) return identity;
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    // Columns of the rotation matrix; Shepperd's method picks the largest of w, x, y, z to divide by.
    float m00 = right.x, m10 = right.y, m20 = right.z;
    float m01 = up.x, m11 = up.y, m21 = up.z;
    float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    if (q.w < 0.0f) q = Scaled(q, -1.0f);
    return Normalize(q);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 z = Vector3::Normalize(forward);
    if (z == Vector3::zero) return identity;
    Vector3 x = Vector3::Normalize(Vector3::Cross(up, z));
    if (x == Vector3::zero) return FromToRotation(Vector3::forward, z);
    return FromBasis(x, Vector3::Cross(z, x), z);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 f = Vector3::Normalize(from);
    Vector3 t = Vector3::Normalize(to);
    if (f == Vector3::zero || t == Vector3::zero) return identity;
    float d = Vector3::Dot(f, t);
    if (d < -0.999999f) {
        Vector3 axis = AnyPerpendicular(f);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // Half-way quaternion: (cross, 1 + dot) normalized is the rotation by the angle between them.
    Vector3 c = Vector3::Cross(f, t);
    return Normalize(Quaternion(c.x, c.y, c.z, 1.0f + d));
}

Quaternion Quaternion::Inverse(Quaternion q) {
    float n = Dot(q, q);
    if (n < Mathf::Epsilon) return {};
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = Dot(a, b);
    if (d > 1.0f - 1e-6f) return 0.0f;
    return std::acos(Mathf::Min(std::fabs(d), 1.0f)) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    a = Normalize(a);
    b = Normalize(b);
    float d = Dot(a, b);
    if (d < 0.0f) {
        b = Scaled(b, -1.0f);
        d = -d;
    }
    // Nearly the same rotation: sin(theta) is too small to divide by and nlerp is exact enough.
    if (d > 0.9995f) return LerpUnclamped(a, b, t);
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return Normalize(Sum(Scaled(a, wa), Scaled(b, wb)));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) b = Scaled(b, -1.0f);
    return Normalize(Sum(Scaled(a, 1.0f - t), Scaled(b, t)));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalize(Quaternion q) {
    float n = std::sqrt(Dot(q, q));
    if (n < 1e-12f) return identity;
    return Scaled(q, 1.0f / n);
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = Normalize(*this);
    // The entries of the rotation matrix R = Ry * Rx * Rz that the decomposition needs:
    // m12 = -sin(x), (m10, m11) = cos(x) * (sin z, cos z), (m02, m22) = cos(x) * (sin y, cos y).
    float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    float cosX = std::sqrt(m10 * m10 + m11 * m11);
    // atan2 against cos(x) rather than asin(-m12): the same angle, without asin's loss of
    // precision near the poles.
    float pitch = std::atan2(-m12, cosX);
    float yaw, roll;
    // Below this cos(x) (about 0.017 degrees from a pole) the rounding noise in the four entries
    // above outweighs their signal; at the pole only y - z (or y + z) is defined, so z is 0 and
    // the whole turn goes to y, read from m00 = cos y and m20 = -sin y.
    if (cosX < 3e-4f) {
        float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        float m20 = 2.0f * (q.x * q.z - q.w * q.y);
        yaw = std::atan2(-m20, m00);
        roll = 0.0f;
    } else {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    }
    return {Wrap360(pitch * Mathf::Rad2Deg), Wrap360(yaw * Mathf::Rad2Deg), Wrap360(roll * Mathf::Rad2Deg)};
}

void Quaternion::ToAngleAxis(float& angleDegrees, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    // sin(angle / 2) from the vector part and atan2 instead of acos(w): the same angle in
    // [0, 360], without the cancellation of 1 - w * w at small angles.
    float s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    angleDegrees = 2.0f * std::atan2(s, q.w) * Mathf::Rad2Deg;
    if (s < 1e-6f) {
        axis = Vector3::right;
        return;
    }
    axis = Vector3(q.x / s, q.y / s, q.z / s);
}

}  // namespace engine
