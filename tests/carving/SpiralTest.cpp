// A spiral's curl: the turn per growth step, the newest ring held at the cutting point through a
// full turn, ring spacing, the random maximum length and its infinite bounds, and the break: the
// detached body's collider by curl, its mass, its delayed collider and its lifetime.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "carving/CarvingScene.h"
#include "engine/assets/Instantiate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

using namespace game;
using namespace carvingtest;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// A flat strip 0.2 wide and 0.05 thick, already in a spiral's frame.
const std::vector<Vector2> kStrip{{-0.1f, 0.0f}, {0.1f, 0.0f}, {0.1f, -0.05f}, {-0.1f, -0.05f}};

struct SpiralTest : CarvingSceneTest {
    Spiral* MakeSpiral(float max1 = 99999.0f, float max2 = 99999.0f) {
        GameObject* go = Instantiate(Assets::Load<Template>("carving/tpl_spiral"));
        Spiral* spiral = go->GetComponent<Spiral>();
        spiral->lenghtMax1 = max1;
        spiral->lenghtMax2 = max2;
        spiral->lineMeshRenderer->shape = kStrip;
        spiral->lineMeshRenderer->materialIDs.assign(kStrip.size(), 0);
        Frames(1);
        return spiral;
    }
    static Vector3 NewestRingWorld(const Spiral& spiral) {
        const LineMeshRenderer& line = *spiral.lineMeshRenderer;
        return line.transform()->TransformPoint(line.positions.back().position);
    }
};

TEST_F(SpiralTest, EachStepTurnsTheCurlAndKeepsTheNewestRingAtTheCuttingPoint) {
    Spiral* spiral = MakeSpiral();
    spiral->AddPoint(0.5f, 1.0f, kStrip, 0.0f);
    Transform* line = spiral->lineMeshRenderer->transform();
    EXPECT_NEAR(line->localEulerAngles().x, 28.6479f, 1e-3f);
    // The curl's centre is R above the cutting point.
    ExpectVec(line->localPosition(), {0, 1, 0});
    ExpectVec(NewestRingWorld(*spiral), spiral->transform()->position());

    // The rest of a full turn at the same radius: the line is back to its first orientation and
    // the newest ring is still at the cutting point.
    const float rest = 2.0f * Mathf::PI - 0.5f;
    for (int k = 0; k < 10; ++k) {
        spiral->AddPoint(rest / 10.0f, 1.0f, kStrip, 0.0f);
        ExpectVec(NewestRingWorld(*spiral), spiral->transform()->position(), 1e-4f);
    }
    EXPECT_NEAR(spiral->totalAngle, 2.0f * Mathf::PI, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(line->localRotation(), Quaternion::identity), 0.0f, 0.1f);
}

TEST_F(SpiralTest, RingsAreLaidEveryTenthOfALength) {
    Spiral* spiral = MakeSpiral();
    spiral->AddPoint(0.35f, 1.0f, kStrip, 0.0f);
    const LineMeshRenderer& line = *spiral->lineMeshRenderer;
    ASSERT_EQ(line.count(), 5);
    // Ring k lies on the curl at arc length l: turned by l radians about the left axis.
    const float arcs[] = {0.0f, 0.1f, 0.2f, 0.3f, 0.35f};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        const Quaternion q = Quaternion::AngleAxis(arcs[k] * Mathf::Rad2Deg, Vector3(-1, 0, 0));
        ExpectVec(line.positions[k].position, q * Vector3(0, -1, 0), 1e-5f);
    }
    EXPECT_NEAR(spiral->stepLenght, 0.4f, 1e-5f);
}

TEST_F(SpiralTest, MaximumLengthDrawsAndBreaks) {
    EXPECT_EQ(Spiral::DrawMaxLenght(kInf, kInf), kInf);  // not NaN: it never breaks by length
    EXPECT_EQ(Spiral::DrawMaxLenght(5.0f, 5.0f), 5.0f);
    for (int k = 0; k < 20; ++k) {
        const float drawn = Spiral::DrawMaxLenght(10.0f, 20.0f);
        EXPECT_GE(drawn, 10.0f);
        EXPECT_LE(drawn, 20.0f);
    }

    Spiral* endless = MakeSpiral(kInf, kInf);
    EXPECT_EQ(endless->currentMaxLenght, kInf);
    for (int k = 0; k < 50; ++k)
        endless->AddPoint(2.0f, 1.0f, kStrip, 0.0f);
    EXPECT_FLOAT_EQ(endless->totalLenght, 100.0f);
    EXPECT_EQ(CarvingStats::brokenSpirals, 0);

    Spiral* limited = MakeSpiral(1.0f, 1.0f);
    LineMeshRenderer* grown = limited->lineMeshRenderer.get();
    for (int k = 0; k < 3; ++k) {
        limited->AddPoint(0.5f, 1.0f, kStrip, 0.0f);
        Frames(1);
    }
    // Past 1 the spiral broke off by itself and started over on a fresh line.
    EXPECT_EQ(CarvingStats::brokenSpirals, 1);
    EXPECT_FLOAT_EQ(limited->totalLenght, 0.0f);
    EXPECT_NE(limited->lineMeshRenderer.get(), grown);
    EXPECT_EQ(limited->lineMeshRenderer->count(), 0);
    EXPECT_EQ(limited->lineMeshRenderer->transform()->parent(), limited->transform());
    ASSERT_TRUE(grown);
    EXPECT_EQ(grown->gameObject()->name(), "BrokenSpiral");
    EXPECT_EQ(grown->transform()->parent(), nullptr);
    EXPECT_FLOAT_EQ(grown->GetComponent<Rigidbody>()->mass(), 1.5f);
}

TEST_F(SpiralTest, BrokenSpiralColliderFollowsTheCurl) {
    struct Case {
        float angle;  // radians grown at radius 1
        const char* kind;
    };
    for (Case c : {Case{0.5f, "box"}, Case{3.0f, "hull"}, Case{5.0f, "cylinder"}}) {
        SCOPED_TRACE(c.kind);
        Spiral* spiral = MakeSpiral();
        for (int k = 0; k < 10; ++k)
            spiral->AddPoint(c.angle / 10.0f, 1.0f, kStrip, 0.0f);
        Frames(1);
        BrokenSpiral* broken = spiral->Break(Vector3::zero, 1.0f, 1.0f, 0.25f, 0.5f, ColliderType::AUTO);
        ASSERT_TRUE(broken);
        Collider* collider = broken->collider();
        ASSERT_TRUE(collider);
        if (std::string(c.kind) == "box") {
            EXPECT_TRUE(dynamic_cast<BoxCollider*>(collider));
        }
        if (std::string(c.kind) == "hull") {
            auto* hull = dynamic_cast<MeshCollider*>(collider);
            ASSERT_TRUE(hull);
            EXPECT_TRUE(hull->convex());
            EXPECT_EQ(hull->gameObject(), broken->gameObject());
        }
        if (std::string(c.kind) == "cylinder") {
            EXPECT_TRUE(dynamic_cast<MeshCollider*>(collider));
            EXPECT_EQ(collider->transform()->parent(), broken->transform());
        }
        // Off at first so the shaving clears the knife, on after the delay; gone after its life.
        EXPECT_FALSE(collider->enabled());
        Ref<BrokenSpiral> alive = broken;
        EXPECT_FALSE(broken->rb()->isKinematic());
        EXPECT_NEAR(broken->rb()->mass(), c.angle, 1e-4f);
        Frames(15);
        EXPECT_TRUE(collider->enabled());
        Frames(15);
        EXPECT_FALSE(alive);
    }
}

TEST_F(SpiralTest, BreakingNeedsTwoRingsAndDisableKeepsTheColliderOff) {
    Spiral* spiral = MakeSpiral();
    EXPECT_EQ(spiral->Break(), nullptr);
    spiral->AddPoint(0.0f, 1.0f, kStrip, 0.0f);  // one ring
    EXPECT_EQ(spiral->Break(), nullptr);
    spiral->AddPoint(3.0f, 1.0f, kStrip, 0.0f);
    Frames(1);
    BrokenSpiral* broken = spiral->Break(Vector3::zero, 0.0f, 1.0f, 0.1f, 10.0f, ColliderType::DISABLE);
    ASSERT_TRUE(broken);
    Frames(20);
    ASSERT_TRUE(broken->collider());
    EXPECT_FALSE(broken->collider()->enabled());
}

TEST_F(SpiralTest, ThrowPitchFollowsTheCurlRadius) {
    struct Case {
        float radius, pitch;
    };
    for (Case c : {Case{0, 1.8f}, Case{4, 1.3f}, Case{8, 0.8f}, Case{12, 0.8f}})
        EXPECT_NEAR(Spiral::ThrowPitch(c.radius), c.pitch, 1e-5f) << c.radius;
}

}  // namespace
