#pragma once
// Rotation quaternion (x, y, z, w), angles in degrees. The usual component formulas applied in
// our left-handed world make a positive angle turn clockwise as seen from the tip of the axis
// (the left-hand rule): Euler(90, 0, 0) tips forward down to (0, -1, 0), Euler(0, 90, 0) turns
// forward to the right, Euler(0, 0, 90) turns right to up.
//
// Products are Hamilton products and a * b applies b first, then a.
//
// The default value is the ZERO quaternion (0, 0, 0, 0), not identity: game state uses it as a
// "no rotation recorded yet" marker tested with Dot. Use Quaternion::identity for no rotation.
// Functions that need a rotation (eulerAngles, ToAngleAxis, Slerp) normalize their inputs, and
// Normalize turns a (near) zero quaternion into identity.
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    // An index out of range reads the last component.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    constexpr void Set(float x_, float y_, float z_, float w_) {
        x = x_;
        y = y_;
        z = z_;
        w = w_;
    }

    // Rotation by z degrees about z, then x about x, then y about y: q = qy * qx * qz.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    // Rotation of degrees about axis (any length); identity for a zero axis.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // The rotation whose z axis is forward and whose y axis is the closest to up:
    // z = normalize(forward), x = normalize(Cross(up, z)), y = Cross(z, x).
    // A zero forward gives identity. When forward is parallel to up (or up is zero) there is no
    // unique answer; we return FromToRotation(Vector3::forward, forward), the smallest turn that
    // points the object's nose at forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up);
    // Smallest rotation turning the direction from onto the direction to (any lengths). For
    // opposite directions it turns 180 degrees about Normalize(Cross(from, right)), or about
    // Normalize(Cross(from, up)) when from lies along right. Identity when either is zero.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // The rotation whose columns are the given orthonormal axes (where it sends right, up and
    // forward), with w >= 0 so that neighbouring frames pick the same sign.
    static Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward);
    // Conjugate divided by the squared norm; the zero quaternion stays zero.
    static Quaternion Inverse(Quaternion q);
    // Plain 4D dot product: no normalization, no sign flip.
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees of the rotation from a to b, [0, 180]; 0 when Dot(a, b) > 1 - 1e-6.
    static float Angle(Quaternion a, Quaternion b);
    // Spherical interpolation on the shorter arc, t clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Spherical interpolation on the shorter arc; t outside [0, 1] keeps turning past a or b at the
    // same angular speed, which the back and elastic eases of rotation tweens rely on.
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalized linear interpolation on the shorter arc (b is negated when Dot(a, b) < 0), t
    // clamped to [0, 1].
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns from toward to by at most maxDegreesDelta; reaches to exactly when close enough.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    // Unit quaternion in the same direction; identity when the norm is (nearly) zero.
    static Quaternion Normalize(Quaternion q);

    // Euler angles in degrees for the z-x-y order, each in [0, 360). Pitch (x) comes from the
    // rotated forward's height, so it lies in [-90, 90] before wrapping. Within about 0.02 degrees
    // of straight up or down yaw and roll become indistinguishable: all of it is reported as y and
    // z is 0.
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 euler) { *this = Euler(euler); }
    // Angle in degrees in [0, 360] (2 * acos(w) of the normalized quaternion) and the unit axis;
    // the axis is (1, 0, 0) when the angle is 0.
    void ToAngleAxis(float& angleDegrees, Vector3& axis) const;
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    static const Quaternion identity;
};

// Hamilton product: the rotation b followed by the rotation a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
// Rotates v by q (expected unit length).
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
}
constexpr Quaternion& operator*=(Quaternion& a, Quaternion b) {
    return a = a * b;
}
// Approximately the same rotation AND the same sign: Dot(a, b) > 0.999999. q and -q (the same
// rotation) compare unequal, matching how the game's "rotation changed" checks were tuned.
constexpr bool operator==(Quaternion a, Quaternion b) {
    return Quaternion::Dot(a, b) > 0.999999f;
}
constexpr bool operator!=(Quaternion a, Quaternion b) {
    return !(a == b);
}

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace engine
