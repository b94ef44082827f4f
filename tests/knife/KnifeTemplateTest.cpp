// The shipped knife template and the rules that look for the knife on a collider: the rail's
// trigger capture (the collider's body), an entry volume (the collider's parent), check points
// (the collider's own object or its body's), the shield's layer (the ring's object) and the side
// exit's pivot reset.
#include <gtest/gtest.h>

#include "KnifeScene.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Layers.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/knife/DrawKnifeCenterOfMass.h"
#include "game/knife/DrawKnifeWhorlix.h"
#include "game/lines/LineEnter.h"
#include "game/track/CheckPoint.h"

using namespace game;
using namespace knifetest;

namespace {

// Exercises the knife as the template delivers it, not one assembled in code. SetUp instantiates
// it for each fixture test and keeps its DrawKnifeWhorlix; the tests then inspect its parts and
// collider lookups, or release it with Launch and step frames until a rail holds it. The entry
// volume test builds a separate Runtime per case instead, so it repeats the release steps by hand.
// Both follow one order: place the knife, run one step, then allow the jump, clear gravity and
// call Jump.
struct KnifeTemplateTest : KnifeSceneTest {
    DrawKnifeWhorlix* knife = nullptr;
    void SetUp() override {
        KnifeSceneTest::SetUp();
        GameObject* root = Instantiate(Assets::Load<Template>("knife/tpl_knife"));
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use knife without
        // checking it for null.
        ASSERT_NE(root, nullptr);
        knife = root->GetComponent<DrawKnifeWhorlix>();
        ASSERT_NE(knife, nullptr);
    }
    Collider* PivotCollider() const {
        return knife->transform()->Find("KnifePivot")->GetComponent<Collider>();
    }
    // Released as the first tap releases it, flying along +z from `at`.
    void Launch(Vector3 at, Vector3 velocity) {
        knife->transform()->SetPosition(at);
        // The frame runs before the jump values are set, so nothing it writes can overwrite them.
        Frames(1);
        knife->SetReadyToJump(true);
        knife->jumpsAvailable = 1;
        knife->myGravity->gravity = Vector3::zero;
        knife->Jump(velocity, Vector3::zero);
    }
};

TEST_F(KnifeTemplateTest, TheTemplateIsTheMainCarvingKnifeWithItsParts) {
    EXPECT_EQ(DrawKnifePhysics::main(), knife);
    ASSERT_TRUE(knife->rb);
    ASSERT_TRUE(knife->myGravity);
    ASSERT_TRUE(knife->drawKnifeCollider);
    EXPECT_EQ(knife->drawKnifeCollider->gameObject(), knife->gameObject());
    ASSERT_TRUE(knife->lineMeshRenderer);
    EXPECT_EQ(knife->lineMeshRenderer->count(), 24);
    EXPECT_EQ(knife->movingShape()->size(), 24u);
    // The centre of mass has a transform of its own; falling back to the root would fail here.
    EXPECT_NE(knife->centerOfMass(), knife->transform());
    Transform* pivot = knife->lineMeshRenderer->transform()->parent();
    ASSERT_NE(pivot, nullptr);
    EXPECT_EQ(pivot->parent(), knife->transform());
    EXPECT_NE(pivot->GetComponent<Collider>(), nullptr);
    // The radius is read after 40 frames, so the check covers the value the running knife holds,
    // not just the one it was loaded with.
    Frames(40);
    EXPECT_FLOAT_EQ(knife->radius, 1.0f);
}

TEST_F(KnifeTemplateTest, CheckPointsFindTheKnifeThroughEitherCollider) {
    // The first collider shares its object with the knife; the pivot's sits on a child, so only
    // the body leads from it to the knife. The cast gives both list entries one type.
    for (Collider* c : {static_cast<Collider*>(knife->drawKnifeCollider.get()), PivotCollider()}) {
        SCOPED_TRACE(c->gameObject()->name());
        EXPECT_TRUE(CheckPoint::IsMainKnife(c));
        EXPECT_TRUE(CheckPoint::IsAnyKnife(c));
    }
}

TEST_F(KnifeTemplateTest, ARailsTriggerTakesTheFallingKnife) {
    RidableLine* rail = MakeRail({{0, 0, 0}, {0, 0, 40}});
    rail->tolerance = 1;
    // On a straight path, 4 units/s down from height 3 reaches the rail's line after 0.75 s, at z
    // = 2 + 8 * 0.75 = 8, well inside its 40 units.
    Launch({0, 3, 2}, {0, -4, 8});
    for (int i = 0; i < 60 && !rail->drawKnifeFixed; ++i)
        Frames(1);
    ASSERT_EQ(rail->drawKnifeFixed.get(), knife);
    EXPECT_FALSE(knife->isOpened);  // closed around the thin rail
}

TEST(KnifeEntryVolume, HandsTheArrivingKnifeToItsRailOnce) {
    struct Case {
        const char* what;
        float sideways;
        bool taken;
    };
    // Both offsets are smaller than the capsule's radius of 1.5, so the second knife also passes
    // through the volume and is refused for its distance, not for missing the trigger.
    for (Case c : {Case{"on the rail's line", 0.3f, true}, Case{"too far aside", 1.2f, false}}) {
        SCOPED_TRACE(c.what);
        Runtime local;
        Time::SetFixedDeltaTime(static_cast<float>(kStep));
        auto* knife =
            Instantiate(Assets::Load<Template>("knife/tpl_knife"))->GetComponent<DrawKnifeWhorlix>();
        RidableLine* rail = MakeRail({{0, 0, 0}, {0, 0, 40}}, 0.35f, "Rail", false);
        GameObject* volume = GameObject::Create("Enter");
        volume->transform()->SetPosition(Vector3(0, 0, -3));
        auto* capsule = volume->AddComponent<CapsuleCollider>();
        capsule->SetIsTrigger(true);
        capsule->SetRadius(1.5f);
        capsule->SetHeight(4.0f);
        // Laid along z, centred at -3 and 4 long, the capsule covers z -5 to -1 and ends before
        // the rail starts at 0.
        capsule->SetDirection(2);
        auto* enter = volume->AddComponent<LineEnter>();
        enter->line = rail->line;
        enter->ridableLine = rail;
        enter->capsuleCollider = capsule;
        // The Ref turns false once the volume is destroyed, which a raw pointer could not show.
        Ref<GameObject> kept(volume);
        knife->transform()->SetPosition(Vector3(c.sideways, 0, -8));
        local.Run(1, kStep);
        knife->SetReadyToJump(true);
        knife->jumpsAvailable = 1;
        knife->myGravity->gravity = Vector3::zero;
        knife->Jump(Vector3(0, 0, 10), Vector3::zero);
        float takenAt = Mathf::Infinity;
        for (int i = 0; i < 40 && !rail->drawKnifeFixed; ++i) {
            local.Run(1, kStep);
            // Read in the same step as the capture, before the ride can change it. Left at
            // infinity, it would fail the check below.
            if (rail->drawKnifeFixed) takenAt = rail->x_Fixed;
        }
        EXPECT_EQ(static_cast<bool>(rail->drawKnifeFixed), c.taken);
        EXPECT_EQ(static_cast<bool>(kept), !c.taken);  // a volume hands over once, then goes
        if (c.taken) {
            EXPECT_LT(takenAt, -1.0f);  // before the rail's own trigger could
        }
    }
}

TEST_F(KnifeTemplateTest, TheShieldMovesTheRingToTheInvulnerableLayerAndASideExitStraightensThePivot) {
    Frames(1);
    GameObject* ring = knife->lineMeshRenderer->gameObject();
    const int normal = Layers::NameToLayer("DrawKnife");
    EXPECT_EQ(ring->layer(), normal);
    knife->SetShield(true);
    EXPECT_EQ(ring->layer(), Layers::NameToLayer("DrawKnifeInvulnerable"));
    EXPECT_EQ(knife->gameObject()->layer(), normal);
    knife->SetShield(false);
    EXPECT_EQ(ring->layer(), normal);

    Transform* pivot = ring->transform()->parent();
    pivot->SetLocalEulerAngles(Vector3(0, 0, 30));
    knife->OnSideExit(nullptr);
    // The dot product of unit quaternions is the cosine of half the angle between them: the 30
    // degree roll would give about 0.966, while this limit allows only about half a degree.
    EXPECT_GT(Quaternion::Dot(pivot->localRotation(), Quaternion::identity), 0.99999f);
    EXPECT_TRUE(knife->isOpened);
}

}  // namespace
