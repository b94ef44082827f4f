// Value kinds and transform channels: colours and vectors, spherical rotations (shortest path,
// eases past the ends), Euler rotations beyond 360 degrees, one world axis, scale.
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

using namespace engine;

namespace {

class ChannelTest : public TweenFixture {
protected:
    Transform* tr = GameObject::Create("holder")->transform();
};

void ExpectRotation(Quaternion actual, Vector3 expectedEuler) {
    EXPECT_LT(Quaternion::Angle(actual, Quaternion::Euler(expectedEuler)), 0.01f)
        << "got " << actual.eulerAngles().x << ", " << actual.eulerAngles().y << ", "
        << actual.eulerAngles().z;
}

}  // namespace

TEST_F(ChannelTest, ColourAndVectorComponentsMoveTogether) {
    Color c(0.0f, 0.0f, 0.0f, 1.0f);
    Vector2 anchored(10.0f, -4.0f);
    To([&] { return c; }, [&](Color v) { c = v; }, Color(1.0f, 0.5f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    To([&] { return anchored; }, [&](Vector2 v) { anchored = v; }, Vector2(0.0f, 4.0f), 1.0f)
        .SetEase(Ease::InOutCubic);
    Frames(2);  // 0.25 s; in-out cubic gives 0.0625
    EXPECT_FLOAT_EQ(c.r, 0.25f);
    EXPECT_FLOAT_EQ(c.g, 0.125f);
    EXPECT_FLOAT_EQ(c.a, 0.75f);
    EXPECT_FLOAT_EQ(anchored.x, 9.375f);
    EXPECT_FLOAT_EQ(anchored.y, -3.5f);
    Frames(6);
    EXPECT_EQ(c, Color(1.0f, 0.5f, 0.0f, 0.0f));
    EXPECT_EQ(anchored, Vector2(0.0f, 4.0f));
}

TEST_F(ChannelTest, LocalRotationIsSphericalOnTheShortArc) {
    struct RotationCase {
        Ease ease;
        Vector3 end;
        double at;
        Vector3 expected;
    };
    const RotationCase cases[] = {
        {Ease::Linear, {0, 90, 0}, 0.5, {0, 45, 0}},
        {Ease::Linear, {0, 270, 0}, 0.5, {0, -45, 0}},  // 270 is 90 the other way
        // In-back dips to -0.0641365625 at a quarter: the rotation turns backward first.
        {Ease::InBack, {0, 90, 0}, 0.25, {0, -5.77229f, 0}},
        // Out-back passes the end (1.0641365625 at three quarters).
        {Ease::OutBack, {0, 90, 0}, 0.75, {0, 95.77229f, 0}},
    };
    for (const auto& c : cases) {
        Runtime local;
        Transform* t = GameObject::Create("r")->transform();
        TweenLocalRotation(t, Quaternion::Euler(c.end), 1.0f).SetEase(c.ease);
        local.Run(static_cast<int>(c.at / kFrame), kFrame);
        ExpectRotation(t->localRotation(), c.expected);
    }
}

TEST_F(ChannelTest, EulerRotationGoesBeyond360) {
    TweenRotationEuler(tr, Vector3(0.0f, 540.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_NEAR(tr->eulerAngles().y, 135.0f, 1e-3f);
    Frames(2);
    EXPECT_NEAR(tr->eulerAngles().y, 270.0f, 1e-3f);
    Frames(2);
    EXPECT_NEAR(tr->eulerAngles().y, 45.0f, 1e-3f);  // 405: past a full turn
    Frames(2);
    EXPECT_NEAR(tr->eulerAngles().y, 180.0f, 1e-3f);

    // The ramp holder's roll to -268.57397 runs through the negative angles.
    Transform* holder = GameObject::Create("boxes")->transform();
    TweenRotationEuler(holder, Vector3(0.0f, 0.0f, -268.57397f), 1.0f).SetEase(Ease::Linear);
    Frames(4);
    EXPECT_NEAR(holder->eulerAngles().z, 360.0f - 134.286985f, 1e-3f);
    Frames(4);
    ExpectRotation(holder->rotation(), Vector3(0.0f, 0.0f, -268.57397f));
}

TEST_F(ChannelTest, PositionScaleAndOneAxis) {
    Transform* parent = GameObject::Create("parent")->transform();
    parent->SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    tr->SetParent(parent, false);
    TweenPosition(tr, Vector3(20.0f, 0.0f, 0.0f), 0.5f);
    TweenLocalScale(tr, 1.0f, 1.0f).SetEase(Ease::OutQuart);  // a section growing from nothing
    tr->SetLocalScale(Vector3::zero);
    Frames(2);
    EXPECT_FLOAT_EQ(tr->localScale().x, 0.68359375f);
    Frames(6);
    EXPECT_EQ(tr->localPosition(), Vector3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(tr->localScale(), Vector3::one);

    // Only y is driven: x moved by someone else mid-way stays where they put it.
    Transform* text = GameObject::Create("floating text")->transform();
    text->SetPosition(Vector3(1.0f, 2.0f, 3.0f));
    TweenPositionY(text, 8.0f, 1.0f).SetEase(Ease::Linear);
    Frames(4);
    EXPECT_FLOAT_EQ(text->position().y, 5.0f);
    text->SetPosition(Vector3(5.0f, text->position().y, 3.0f));
    Frames(4);
    EXPECT_EQ(text->position(), Vector3(5.0f, 8.0f, 3.0f));

    LogCapture log;
    EXPECT_FALSE(TweenLocalScale(nullptr, 1.0f, 1.0f).IsActive());
    EXPECT_TRUE(log.Contains("Cannot tween a missing transform"));
}
