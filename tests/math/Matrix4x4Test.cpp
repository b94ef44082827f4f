/*
 * Checks engine::Matrix4x4 against hand-worked numbers: storage order, transform composition,
 * inverse and determinant, decomposition, and the projection and look-at builders. Each test
 * builds its matrices from scratch and shares no state with the others, so they can run in any
 * order. Whole matrices are compared through the local helpers, while points and vectors go
 * through the shared ExpectNear. The expectations fix the conventions as well: column vectors, +z
 * forward, and clip depth from -1 to 1.
 */
#include <gtest/gtest.h>

#include "engine/math/Math.h"
#include "math/Expect.h"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;
using mathtest::ExpectNear;

namespace {
// Writes through the (row, col) accessor, so the literals in the tests read as on paper even
// though the storage runs down the columns.
Matrix4x4 FromRows(const float (&rows)[4][4]) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col)
            r(row, col) = rows[row][col];
    }
    return r;
}

// Compares the flat arrays, so a reported index i means row i % 4, column i / 4: element 14 is row
// 2, column 3, the z translation.
void ExpectNear(const Matrix4x4& actual, const Matrix4x4& expected, float tol = 1e-5f) {
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual.m[i], expected.m[i], tol) << "element " << i;
}
}  // namespace

TEST(Matrix4x4, StorageIsColumnMajor) {
    Matrix4x4 t = Matrix4x4::Translate(Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t.m[13], 2.0f);
    EXPECT_EQ(t.m[14], 3.0f);
    EXPECT_EQ(t(0, 3), 1.0f);
    EXPECT_EQ(t.GetColumn(3).z, 3.0f);
    EXPECT_EQ(t.GetRow(1).w, 2.0f);
    ExpectNear(t.GetPosition(), Vector3(1.0f, 2.0f, 3.0f));
}

TEST(Matrix4x4, TRSAppliesScaleThenRotationThenTranslation) {
    Matrix4x4 m = Matrix4x4::TRS(Vector3(1.0f, 2.0f, 3.0f), Quaternion::Euler(0.0f, 90.0f, 0.0f),
                                 Vector3(2.0f, 2.0f, 2.0f));
    struct Case {
        Vector3 local, world;
    };
    // The first row traced: right scales to (2, 0, 0), the 90 degree yaw turns it to (0, 0, -2),
    // and the translation gives (1, 2, 1). Another order of the three steps would give another
    // point.
    const Case cases[] = {
        {Vector3::right, {1.0f, 2.0f, 1.0f}},
        {Vector3::up, {1.0f, 4.0f, 3.0f}},
        {Vector3::forward, {3.0f, 2.0f, 3.0f}},
        {Vector3::zero, {1.0f, 2.0f, 3.0f}},
    };
    for (const Case& c : cases) {
        ExpectNear(m.MultiplyPoint3x4(c.local), c.world);
        ExpectNear(m.MultiplyPoint(c.local), c.world);
        ExpectNear(m.inverse().MultiplyPoint3x4(c.world), c.local);
    }
    // A direction takes scale and rotation but no translation, hence (0, 0, -2) and not the point
    // result (1, 2, 1).
    ExpectNear(m.MultiplyVector(Vector3::right), Vector3(0.0f, 0.0f, -2.0f));
    // A * B applies B first.
    Matrix4x4 ts = Matrix4x4::Translate(Vector3::right) * Matrix4x4::Scale(Vector3(2.0f, 2.0f, 2.0f));
    // For the point (1, 1, 1), ts doubles first and then adds 1 to x, giving 3; st adds first and
    // then doubles, giving 4.
    Matrix4x4 st = Matrix4x4::Scale(Vector3(2.0f, 2.0f, 2.0f)) * Matrix4x4::Translate(Vector3::right);
    ExpectNear(ts.MultiplyPoint3x4(Vector3::one), Vector3(3.0f, 2.0f, 2.0f));
    ExpectNear(st.MultiplyPoint3x4(Vector3::one), Vector3(4.0f, 2.0f, 2.0f));
}

TEST(Matrix4x4, GeneralInverseAndDeterminant) {
    // Column 2 holds only the 3, so the determinant is 3 * 2 * (1 * 2 - 1 * 1) = 6. The bottom row
    // is not (0, 0, 0, 1), so an inverse that assumes an affine matrix would fail here.
    const float rows[4][4] = {{2, 1, 0, 0}, {0, 1, 0, 1}, {1, 0, 3, 0}, {0, 1, 0, 2}};
    const float inverseRows[4][4] = {{0.5f, -1.0f, 0.0f, 0.5f},
                                     {0.0f, 2.0f, 0.0f, -1.0f},
                                     {-1.0f / 6.0f, 1.0f / 3.0f, 1.0f / 3.0f, -1.0f / 6.0f},
                                     {0.0f, -1.0f, 0.0f, 1.0f}};
    Matrix4x4 m = FromRows(rows);
    EXPECT_FLOAT_EQ(m.determinant(), 6.0f);
    ExpectNear(m.inverse(), FromRows(inverseRows));
    ExpectNear(m * m.inverse(), Matrix4x4::identity);
    EXPECT_FLOAT_EQ(m.transpose()(0, 2), 1.0f);
    EXPECT_FLOAT_EQ(m.transpose()(2, 0), 0.0f);

    // The second row is twice the first, so the determinant is 0. The inverse must then be the
    // zero matrix, not infinities or NaN.
    const float singular[4][4] = {{1, 2, 3, 4}, {2, 4, 6, 8}, {0, 1, 0, 0}, {0, 0, 0, 1}};
    EXPECT_EQ(FromRows(singular).determinant(), 0.0f);
    EXPECT_EQ(FromRows(singular).inverse(), Matrix4x4::zero);

    // Rotation and translation leave the determinant alone, so only the scale counts: 2 * 3 * 4 =
    // 24.
    EXPECT_FLOAT_EQ(
        Matrix4x4::TRS(Vector3::one, Quaternion::Euler(10, 20, 30), Vector3(2, 3, 4)).determinant(), 24.0f);
    EXPECT_FLOAT_EQ(Matrix4x4::Scale(Vector3(-1, 1, 1)).determinant(), -1.0f);
}

TEST(Matrix4x4, DecomposesTRS) {
    Quaternion q = Quaternion::Euler(30.0f, 40.0f, 50.0f);
    struct Case {
        Vector3 scale;
    };
    // With a mirrored matrix the axis that was flipped can't be recovered from the matrix alone.
    // The -2 case fixes the convention that x carries the minus sign, and rotation() has to agree
    // with it for the rebuild below to match.
    const Case cases[] = {{{2.0f, 3.0f, 4.0f}}, {{-2.0f, 3.0f, 4.0f}}, {{1.0f, 1.0f, 1.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale.x);
        Matrix4x4 m = Matrix4x4::TRS(Vector3(5.0f, 6.0f, 7.0f), q, c.scale);
        ExpectNear(m.lossyScale(), c.scale);
        ExpectNear(m.GetPosition(), Vector3(5.0f, 6.0f, 7.0f));
        ExpectNear(Matrix4x4::TRS(m.GetPosition(), m.rotation(), m.lossyScale()), m);
    }
    ExpectNear(Matrix4x4::TRS(Vector3::zero, q, Vector3::one).rotation(), q);
}

TEST(Matrix4x4, PerspectiveMapsLeftHandedViewToGLClip) {
    // fov 90, aspect 2, near 1, far 11.
    Matrix4x4 p = Matrix4x4::Perspective(90.0f, 2.0f, 1.0f, 11.0f);
    struct Case {
        Vector3 view, ndc;
    };
    // Here clip x = 0.5 * x, y = y, z = 1.2 * z - 2.2 and w = z. For (2, 1, 2) that is (1, 1, 0.2)
    // over 2, giving (0.5, 0.5, 0.1).
    const Case cases[] = {
        {{0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, -1.0f}},
        {{0.0f, 0.0f, 11.0f}, {0.0f, 0.0f, 1.0f}},
        {{2.0f, 1.0f, 2.0f}, {0.5f, 0.5f, 0.1f}},
        {{-4.0f, -2.0f, 2.0f}, {-1.0f, -1.0f, 0.1f}},
    };
    for (const Case& c : cases)
        ExpectNear(p.MultiplyPoint(c.view), c.ndc);
    // Clip w equals the view depth, positive for points in front of the camera along +z.
    EXPECT_FLOAT_EQ((p * Vector4(0.0f, 0.0f, 5.0f, 1.0f)).w, 5.0f);
}

TEST(Matrix4x4, OrthoMapsTheBoxOntoTheCube) {
    Matrix4x4 o = Matrix4x4::Ortho(-2.0f, 2.0f, -1.0f, 1.0f, 0.0f, 10.0f);
    // Depth grows along +z: 0 maps to -1, 5 to 0 and 10 to 1.
    ExpectNear(o.MultiplyPoint(Vector3(2.0f, 1.0f, 10.0f)), Vector3(1.0f, 1.0f, 1.0f));
    ExpectNear(o.MultiplyPoint(Vector3(-2.0f, -1.0f, 0.0f)), Vector3(-1.0f, -1.0f, -1.0f));
    ExpectNear(o.MultiplyPoint(Vector3(1.0f, 0.0f, 5.0f)), Vector3(0.5f, 0.0f, 0.0f));
}

TEST(Matrix4x4, LookAtPlacesTheEyeFacingTheTarget) {
    // The result places an object in the world and is not a view matrix: local forward lands one
    // unit from the eye towards the target.
    Matrix4x4 m = Matrix4x4::LookAt(Vector3(0.0f, 0.0f, -5.0f), Vector3(5.0f, 0.0f, -5.0f), Vector3::up);
    ExpectNear(m.MultiplyPoint3x4(Vector3::forward), Vector3(1.0f, 0.0f, -5.0f));
    ExpectNear(m.MultiplyVector(Vector3::right), Vector3(0.0f, 0.0f, -1.0f));
}
