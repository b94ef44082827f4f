/*
 * Componentwise arithmetic, lengths, blends and comparison for four floats. w counts like the
 * other three components: it enters lengths, dot products and equality, and nothing here divides
 * by it. Conversions to and from the smaller vectors are explicit, because they drop components or
 * fill them in. The compound operators are built on the plain ones and return their left operand,
 * so a change to a plain operator carries over to both.
 */
#pragma once
// 4D vector: homogeneous points for the projection matrices and packed shader parameters. Plain
// value type: trivially copyable, constexpr-constructible.
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    // Three numbers leave w at 0, which in homogeneous terms is a direction that translation does
    // not move; pass 1 for a point.
    constexpr Vector4(float x_, float y_, float z_, float w_ = 0.0f) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr explicit Vector4(Vector3 v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
    constexpr explicit Vector4(Vector2 v, float z_ = 0.0f, float w_ = 0.0f) : x(v.x), y(v.y), z(z_), w(w_) {}
    // Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3). A projected
    // point needs its divide first.
    constexpr explicit operator Vector3() const { return {x, y, z}; }
    constexpr explicit operator Vector2() const { return {x, y}; }

    // An index out of range reads the last component.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    constexpr void Set(float x_, float y_, float z_, float w_) {
        x = x_;
        y = y_;
        z = z_;
        w = w_;
    }

    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    // Unit vector with the same direction, or zero when the length is <= 1e-5.
    Vector4 normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    // Both member forms end up here. (3, 0, 4, 0) has length 5 and gives (0.6, 0, 0.8, 0). A NaN
    // length fails the > test, so it gives the zero vector too.
    static Vector4 Normalize(Vector4 v) {
        float m = v.magnitude();
        return m > 1e-5f ? Vector4(v.x / m, v.y / m, v.z / m, v.w / m) : Vector4();
    }
    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b) {
        return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w).magnitude();
    }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 Min(Vector4 a, Vector4 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(Vector4 a, Vector4 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // t outside [0, 1] extrapolates. At t = 1 the result can miss b through rounding when the
    // sizes differ widely: from 1e8 to 1 it gives 0.
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }

    // Only declared here, since Vector4 is still incomplete inside its own body; the constexpr
    // definitions follow the operators.
    static const Vector4 zero, one;
};

constexpr Vector4 operator+(Vector4 a, Vector4 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(Vector4 a, Vector4 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(Vector4 a) {
    return {-a.x, -a.y, -a.z, -a.w};
}
constexpr Vector4 operator*(Vector4 a, float d) {
    return {a.x * d, a.y * d, a.z * d, a.w * d};
}
constexpr Vector4 operator*(float d, Vector4 a) {
    return {a.x * d, a.y * d, a.z * d, a.w * d};
}
// A zero d raises no error: components become infinite, or NaN where they were 0.
constexpr Vector4 operator/(Vector4 a, float d) {
    return {a.x / d, a.y / d, a.z / d, a.w / d};
}
constexpr Vector4& operator+=(Vector4& a, Vector4 b) {
    return a = a + b;
}
constexpr Vector4& operator-=(Vector4& a, Vector4 b) {
    return a = a - b;
}
constexpr Vector4& operator*=(Vector4& a, float d) {
    return a = a * d;
}
constexpr Vector4& operator/=(Vector4& a, float d) {
    return a = a / d;
}
// Same rule as the other vectors: squared distance below 1e-10.
constexpr bool operator==(Vector4 a, Vector4 b) {
    // A difference of 5e-6 in x alone gives 2.5e-11 and counts as equal; 6e-6 in all four gives
    // 1.44e-10 and does not. A vector holding NaN or infinity is unequal even to itself, because
    // the difference is NaN.
    return (a - b).sqrMagnitude() < 9.99999944e-11f;
}
constexpr bool operator!=(Vector4 a, Vector4 b) {
    return !(a == b);
}

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace engine
