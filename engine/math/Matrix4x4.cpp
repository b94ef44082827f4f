/*
 * Builds, multiplies, inverts and decomposes 4x4 transforms. The builders write columns or single
 * elements directly, with the basis axes in columns 0 to 2 and the translation in column 3. The
 * determinant and the inverse share one set of 2x2 minors, so the inverse gets its singularity
 * test almost for free. Decomposition runs in a fixed order: rotation() first takes lossyScale(),
 * sign included, and divides it out of the basis.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k)
                s += a(row, k) * b(k, col);
            r(row, col) = s;
        }
    }
    return r;
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i) {
        // Float comparison, so 0 equals -0 and a matrix holding a NaN is unequal even to itself.
        if (a.m[i] != b.m[i]) return false;
    }
    return true;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    Vector3 x = q * Vector3::right;
    Vector3 y = q * Vector3::up;
    Vector3 z = q * Vector3::forward;
    return {Vector4(x, 0.0f), Vector4(y, 0.0f), Vector4(z, 0.0f), Vector4(0.0f, 0.0f, 0.0f, 1.0f)};
}

Matrix4x4 Matrix4x4::TRS(Vector3 translation, Quaternion rotation, Vector3 scale) {
    // Scaling each rotated axis by its own factor gives the columns of R * S without a matrix
    // product.
    Vector3 x = rotation * Vector3::right * scale.x;
    Vector3 y = rotation * Vector3::up * scale.y;
    Vector3 z = rotation * Vector3::forward * scale.z;
    return {Vector4(x, 0.0f), Vector4(y, 0.0f), Vector4(z, 0.0f), Vector4(translation, 1.0f)};
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
    Matrix4x4 r = identity;
    r.SetColumn(3, Vector4(v, 1.0f));
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 v) {
    Matrix4x4 r;
    r(0, 0) = v.x;
    r(1, 1) = v.y;
    r(2, 2) = v.z;
    r(3, 3) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    // Cotangent of half the view angle: 90 degrees gives 1, and a narrower angle gives a larger
    // factor, which magnifies.
    float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    float depth = zFar - zNear;
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // z_ndc = ((f + n) z - 2 f n) / ((f - n) z): -1 at z = n, +1 at z = f.
    r(2, 2) = (zFar + zNear) / depth;
    // With near 1 and far 3 the row is 2z - 3: z = 1 gives -1 over w 1, and z = 3 gives 3 over w
    // 3, which is 1.
    r(2, 3) = -2.0f * zFar * zNear / depth;
    // Copies view z into clip w, so the later divide by w shrinks distant points.
    r(3, 2) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r = identity;
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (zFar - zNear);
    // Moves the centre of the box to 0 after scaling. Left 0 and right 10 give scale 0.2 and
    // offset -1, so 0 lands on -1 and 10 on 1. The two bounds of each axis must differ.
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 eye, Vector3 target, Vector3 up) {
    return TRS(eye, Quaternion::LookRotation(target - eye, up), Vector3::one);
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col)
            r(col, row) = (*this)(row, col);
    }
    return r;
}

namespace {
// The 2x2 minors of the bottom two rows and of the top two rows; shared by the determinant and
// the inverse (Laplace expansion by complementary minors).
struct Minors {
    // Index 0 to 5 stands for the column pairs 01, 02, 03, 12, 13, 23, in rows 0 and 1 for s and
    // in rows 2 and 3 for c.
    float s0, s1, s2, s3, s4, s5;
    float c0, c1, c2, c3, c4, c5;
};

Minors ComputeMinors(const Matrix4x4& a) {
    Minors n;
    n.s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    n.s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    n.s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    n.s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    n.s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    n.s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    n.c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    n.c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    n.c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    n.c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    n.c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    n.c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    return n;
}

float Determinant(const Minors& n) {
    // Each s meets the c of the two columns it leaves out, so the indices add up to 5. The signs
    // belong to those pairings and must change with the numbering.
    return n.s0 * n.c5 - n.s1 * n.c4 + n.s2 * n.c3 + n.s3 * n.c2 - n.s4 * n.c1 + n.s5 * n.c0;
}
}  // namespace

float Matrix4x4::determinant() const {
    return Determinant(ComputeMinors(*this));
}

Matrix4x4 Matrix4x4::inverse() const {
    const Matrix4x4& a = *this;
    Minors n = ComputeMinors(a);
    float det = Determinant(n);
    // The finite check also catches elements so large that the products overflow to infinity or
    // NaN.
    if (det == 0.0f || !std::isfinite(det)) return zero;
    float k = 1.0f / det;
    Matrix4x4 r;
    // Each element is a cofactor, already transposed, times 1 / det. The left two columns of the
    // result use the c minors and the right two the s minors.
    r(0, 0) = (a(1, 1) * n.c5 - a(1, 2) * n.c4 + a(1, 3) * n.c3) * k;
    r(0, 1) = (-a(0, 1) * n.c5 + a(0, 2) * n.c4 - a(0, 3) * n.c3) * k;
    r(0, 2) = (a(3, 1) * n.s5 - a(3, 2) * n.s4 + a(3, 3) * n.s3) * k;
    r(0, 3) = (-a(2, 1) * n.s5 + a(2, 2) * n.s4 - a(2, 3) * n.s3) * k;
    r(1, 0) = (-a(1, 0) * n.c5 + a(1, 2) * n.c2 - a(1, 3) * n.c1) * k;
    r(1, 1) = (a(0, 0) * n.c5 - a(0, 2) * n.c2 + a(0, 3) * n.c1) * k;
    r(1, 2) = (-a(3, 0) * n.s5 + a(3, 2) * n.s2 - a(3, 3) * n.s1) * k;
    r(1, 3) = (a(2, 0) * n.s5 - a(2, 2) * n.s2 + a(2, 3) * n.s1) * k;
    r(2, 0) = (a(1, 0) * n.c4 - a(1, 1) * n.c2 + a(1, 3) * n.c0) * k;
    r(2, 1) = (-a(0, 0) * n.c4 + a(0, 1) * n.c2 - a(0, 3) * n.c0) * k;
    r(2, 2) = (a(3, 0) * n.s4 - a(3, 1) * n.s2 + a(3, 3) * n.s0) * k;
    r(2, 3) = (-a(2, 0) * n.s4 + a(2, 1) * n.s2 - a(2, 3) * n.s0) * k;
    r(3, 0) = (-a(1, 0) * n.c3 + a(1, 1) * n.c1 - a(1, 2) * n.c0) * k;
    r(3, 1) = (a(0, 0) * n.c3 - a(0, 1) * n.c1 + a(0, 2) * n.c0) * k;
    r(3, 2) = (-a(3, 0) * n.s3 + a(3, 1) * n.s1 - a(3, 2) * n.s0) * k;
    r(3, 3) = (a(2, 0) * n.s3 - a(2, 1) * n.s1 + a(2, 2) * n.s0) * k;
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 h = *this * Vector4(p, 1.0f);
    if (h.w == 0.0f) return {h.x, h.y, h.z};
    return {h.x / h.w, h.y / h.w, h.z / h.w};
}

Vector3 Matrix4x4::lossyScale() const {
    Vector3 x(m[0], m[1], m[2]);
    Vector3 y(m[4], m[5], m[6]);
    Vector3 z(m[8], m[9], m[10]);
    float sx = x.magnitude();
    // Lengths lose the sign, so the triple product detects a mirrored basis. Which axis was
    // mirrored cannot be recovered, so x takes the sign: a scale of (1, -2, 1) reads back as (-1,
    // 2, 1), and rotation() makes up the difference with a half turn about z.
    if (Vector3::Dot(Vector3::Cross(x, y), z) < 0.0f) sx = -sx;
    return {sx, y.magnitude(), z.magnitude()};
}

Quaternion Matrix4x4::rotation() const {
    Vector3 s = lossyScale();
    // An axis scaled to zero has no direction left, and dividing by its length would put NaN into
    // the basis.
    if (s.x == 0.0f || s.y == 0.0f || s.z == 0.0f) return Quaternion::identity;
    // Dividing by the signed x scale also undoes any mirroring, which a quaternion cannot
    // represent.
    Vector3 x = Vector3(m[0], m[1], m[2]) / s.x;
    Vector3 y = Vector3(m[4], m[5], m[6]) / s.y;
    Vector3 z = Vector3(m[8], m[9], m[10]) / s.z;
    return Quaternion::FromBasis(x, y, z);
}

}  // namespace engine
