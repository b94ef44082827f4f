// Expected numbers come from the closed form worked by hand: with smoothTime 1 and dt 0.1,
// omega = 2, x = 0.2 and the decay is 1 / (1 + 0.2 + 0.0192 + 0.00188) = 0.8189472.
#include <gtest/gtest.h>

#include "engine/math/Math.h"
#include "math/Expect.h"

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;
using mathtest::ExpectNear;

TEST(SmoothDamp, FloatSteps) {
    struct Case {
        const char* name;
        float current, target, velocity, smoothTime, maxSpeed, dt;
        float out, outVelocity;
    };
    // First row: the offset from the target is -10 and the step term is (0 + 2 * -10) * 0.1 = -2,
    // so out = 10 + (-10 - 2) * 0.8189472 = 0.17263 and the velocity is 4 * 0.8189472 = 3.27579.
    // The second row feeds that result back in. A maxSpeed of 2 limits the offset to 2 *
    // smoothTime = 2, so that row is the first one scaled by 0.2.
    const Case cases[] = {
        {"one step", 0.0f, 10.0f, 0.0f, 1.0f, Mathf::Infinity, 0.1f, 0.17263406f, 3.2757886f},
        {"carried velocity", 0.17263406f, 10.0f, 3.2757886f, 1.0f, Mathf::Infinity, 0.1f, 0.61055765f,
         5.3653956f},
        {"max speed caps the change", 0.0f, 10.0f, 0.0f, 1.0f, 2.0f, 0.1f, 0.034526812f, 0.65515773f},
        {"overshoot lands on target", 9.99f, 10.0f, 50.0f, 1.0f, Mathf::Infinity, 0.1f, 10.0f, 0.0f},
        {"overshoot from above", 10.01f, 10.0f, -50.0f, 1.0f, Mathf::Infinity, 0.1f, 10.0f, 0.0f},
        {"zero dt changes nothing", 3.0f, 10.0f, 2.0f, 1.0f, Mathf::Infinity, 0.0f, 3.0f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The velocity is read and then overwritten by the call, so each row works on its own
        // copy.
        float velocity = c.velocity;
        float out = Mathf::SmoothDamp(c.current, c.target, velocity, c.smoothTime, c.maxSpeed, c.dt);
        EXPECT_NEAR(out, c.out, 2e-5f);
        EXPECT_NEAR(velocity, c.outVelocity, 2e-5f);
    }
}

TEST(SmoothDamp, ZeroSmoothTimeIsFlooredNotDividedByZero) {
    // smoothTime 1e-4: omega = 20000, x = 400, decay = 1 / 15117201; out = 1 - 401 * decay.
    float velocity = 0.0f;
    // The velocity follows from the same numbers: 20000 * 400 / 15117201 = 0.52920.
    float out = Mathf::SmoothDamp(0.0f, 1.0f, velocity, 0.0f, Mathf::Infinity, 0.02f);
    EXPECT_NEAR(out, 0.99997347f, 1e-6f);
    EXPECT_NEAR(velocity, 0.52920f, 1e-4f);
}

TEST(SmoothDamp, AngleTurnsTheShortWayAcrossZero) {
    float velocity = 0.0f;
    // From 350 to 10 is +20 the short way, so the result is 350 + 20 * 0.017263406, twice the
    // first float step for a distance of 10.
    float out = Mathf::SmoothDampAngle(350.0f, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.1f);
    EXPECT_NEAR(out, 350.34527f, 1e-4f);
    EXPECT_NEAR(velocity, 6.5515773f, 1e-4f);
}

TEST(SmoothDamp, VectorClampsTheChangeAsAWhole) {
    // Max speed 1 with smooth time 1 caps the change at length 1 along (0.6, 0.8): a per-axis
    // clamp would give a different direction.
    Vector3 velocity;
    // The clamped offset has length 1, so the step is 0.017263406 long, and its x part is 0.6 of
    // that, 0.010358.
    Vector3 out = Vector3::SmoothDamp(Vector3::zero, Vector3(3.0f, 4.0f, 0.0f), velocity, 1.0f, 1.0f, 0.1f);
    ExpectNear(out, Vector3(0.010358044f, 0.013810725f, 0.0f));
    ExpectNear(velocity, Vector3(0.19654732f, 0.26206309f, 0.0f));

    Vector2 velocity2;
    Vector2 out2 = Vector2::SmoothDamp(Vector2::zero, Vector2(3.0f, 4.0f), velocity2, 1.0f, 1.0f, 0.1f);
    ExpectNear(out2, Vector2(0.010358044f, 0.013810725f));
    ExpectNear(velocity2, Vector2(0.19654732f, 0.26206309f));
}

TEST(SmoothDamp, VectorOneStepMatchesTheFloatFormPerAxisWithoutMaxSpeed) {
    Vector3 velocity;
    Vector3 out = Vector3::SmoothDamp(Vector3::zero, Vector3(10.0f, 0.0f, -10.0f), velocity, 1.0f,
                                      Mathf::Infinity, 0.1f);
    // Without a cap the axes don't influence each other: x repeats the first float row, z mirrors
    // it and y stays at rest.
    ExpectNear(out, Vector3(0.17263406f, 0.0f, -0.17263406f));
    ExpectNear(velocity, Vector3(3.2757886f, 0.0f, -3.2757886f), 2e-5f);
}

TEST(SmoothDamp, VectorOvershootLandsOnTargetAndStops) {
    // At this speed one step would pass the target 0.01 away, so the result is the target itself
    // and the velocity is cleared.
    Vector3 velocity(50.0f, 0.0f, 0.0f);
    Vector3 out = Vector3::SmoothDamp(Vector3(9.99f, 1.0f, 0.0f), Vector3(10.0f, 1.0f, 0.0f), velocity, 1.0f,
                                      Mathf::Infinity, 0.1f);
    ExpectNear(out, Vector3(10.0f, 1.0f, 0.0f));
    ExpectNear(velocity, Vector3::zero);

    // A step of zero time must leave the position and also the caller's velocity as they were.
    Vector3 still(1.0f, 2.0f, 3.0f);
    Vector3 unchanged =
        Vector3::SmoothDamp(Vector3(1.0f, 1.0f, 1.0f), Vector3::zero, still, 1.0f, 5.0f, 0.0f);
    ExpectNear(unchanged, Vector3(1.0f, 1.0f, 1.0f));
    ExpectNear(still, Vector3(1.0f, 2.0f, 3.0f));
}
