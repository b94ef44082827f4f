#pragma once
// 4x4 float matrix, column-major like GL: element (row, col) is m[col * 4 + row], so m can be
// uploaded as a uniform without transposing. Matrices act on column vectors: M * v, and A * B
// applies B first. Value type, trivially copyable.
//
// Projection matrices map our LEFT-HANDED view space (x right, y up, looking down +z) straight to
// GL clip space: the near plane lands at NDC z = -1, the far plane at +1, and since GL's NDC is
// itself x right, y up, z into the screen, no axis flip is needed anywhere else in the renderer.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
    float m[16] = {};

    constexpr Matrix4x4() = default;
    // Columns, each (x, y, z, w) = rows 0..3.
    constexpr Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3)
        : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}

    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }

    // Out-of-range indices (outside 0..3) read as zero and are ignored on write.
    constexpr Vector4 GetColumn(int i) const {
        if (i < 0 || i > 3) return {};
        return {m[i * 4], m[i * 4 + 1], m[i * 4 + 2], m[i * 4 + 3]};
    }
    constexpr Vector4 GetRow(int i) const {
        if (i < 0 || i > 3) return {};
        return {m[i], m[4 + i], m[8 + i], m[12 + i]};
    }
    constexpr void SetColumn(int i, Vector4 c) {
        if (i < 0 || i > 3) return;
        m[i * 4] = c.x;
        m[i * 4 + 1] = c.y;
        m[i * 4 + 2] = c.z;
        m[i * 4 + 3] = c.w;
    }
    constexpr void SetRow(int i, Vector4 r) {
        if (i < 0 || i > 3) return;
        m[i] = r.x;
        m[4 + i] = r.y;
        m[8 + i] = r.z;
        m[12 + i] = r.w;
    }

    // Translation, then rotation, then scale in the order a point meets them: T * R * S.
    static Matrix4x4 TRS(Vector3 translation, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 v);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 v);
    // Vertical field of view in degrees, aspect = width / height, near and far distances > 0
    // along +z. Clip w is +z (the view looks down +z).
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    // Maps the box [left, right] x [bottom, top] x [zNear, zFar] of view space onto the NDC cube.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // World transform of an object at eye whose forward points at target: columns are
    // LookRotation(target - eye, up) and eye. Invert it for a view matrix.
    static Matrix4x4 LookAt(Vector3 eye, Vector3 target, Vector3 up);

    // The inverse, or the zero matrix when the determinant is zero (nothing sensible to return,
    // and zero makes every downstream product visibly degenerate instead of exploding).
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;

    // Full homogeneous transform of the point (p, 1) followed by the divide by w (skipped when w
    // is zero). Use for projections.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform of the point (p, 1), ignoring the bottom row. Use for TRS matrices.
    constexpr Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // The upper 3x3 applied to a direction (no translation).
    constexpr Vector3 MultiplyVector(Vector3 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }

    // Decomposition of a TRS matrix. lossyScale is the length of each basis column, with x
    // negated when the basis is mirrored (negative determinant); rotation is the basis with that
    // scale divided out, so TRS(GetPosition(), rotation(), lossyScale()) rebuilds the matrix when
    // it had no shear. Exact only for matrices without shear, hence "lossy".
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    static const Matrix4x4 identity, zero;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
constexpr Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
            a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
            a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
            a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
}
// Exact element-wise comparison.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) {
    return !(a == b);
}

inline constexpr Matrix4x4 Matrix4x4::identity{
    {1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
inline constexpr Matrix4x4 Matrix4x4::zero{};

}  // namespace engine
