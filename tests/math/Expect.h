/*
 * Gives the maths tests one overloaded name, picked by argument type, whose non-fatal checks let
 * several bad components show in one run; failures are located in this header, so callers that
 * loop add SCOPED_TRACE to identify the case.
 */
#pragma once
// Component-wise near-equality checks for the maths tests, reporting which component failed.
#include <gtest/gtest.h>

#include "engine/math/Math.h"

namespace mathtest {

// An absolute tolerance, not scaled to the size of the values; pass 0 for an exact match.
inline constexpr float kTol = 1e-5f;

inline void ExpectNear(engine::Vector2 actual, engine::Vector2 expected, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Exact components, sign included.
inline void ExpectNear(engine::Quaternion actual, engine::Quaternion expected, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
    EXPECT_NEAR(actual.w, expected.w, tol);
}

// Alpha is compared too, so an expected colour built from three components requires an alpha of 1.
inline void ExpectNear(engine::Color actual, engine::Color expected, float tol = kTol) {
    EXPECT_NEAR(actual.r, expected.r, tol);
    EXPECT_NEAR(actual.g, expected.g, tol);
    EXPECT_NEAR(actual.b, expected.b, tol);
    EXPECT_NEAR(actual.a, expected.a, tol);
}

}  // namespace mathtest
