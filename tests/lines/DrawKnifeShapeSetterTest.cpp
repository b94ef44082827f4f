// The shape setter wired to its rail: a knife coming onto the rail takes the rail's shape; a
// setter without a rail on its object, or with a shape that changes nothing, leaves the knife.
#include <gtest/gtest.h>

#include "game/lines/DrawKnifeShapeSetter.h"
#include "knife/KnifeScene.h"

using namespace game;
using namespace knifetest;

TEST(DrawKnifeShapeSetterTest, TheKnifeTakesTheShapeOfTheRailItComesOnto) {
    struct Case {
        const char* what;
        Shape shape;
        bool onRail;
        size_t points;
    };
    for (Case c : {Case{"square rail", Shape::SQUARE, true, 4}, Case{"star rail", Shape::STAR, true, 12},
                   Case{"a shape that changes nothing", Shape::CROSS, true, 24},
                   Case{"no rail on the setter's object", Shape::SQUARE, false, 24}}) {
        SCOPED_TRACE(c.what);
        Runtime rt;
        Time::SetFixedDeltaTime(static_cast<float>(kStep));
        RidableLine* rail = MakeRail({{0, 0, -5}, {0, 0, 30}}, 0.35f, "Rail", false);
        GameObject* holder = c.onRail ? rail->gameObject() : GameObject::Create("Elsewhere");
        holder->AddComponent<DrawKnifeShapeSetter>()->shape = c.shape;
        KnifeParts parts;
        DrawKnifePhysics* knife = MakeKnife({0, 0, 0}, &parts, Vector3::zero);
        rt.Run(1, kStep);
        parts.body->SetVelocity(Vector3(0, 0, 10));
        ASSERT_TRUE(rail->Enter(knife));
        rt.Run(40, kStep);  // the morph takes 0.5 s
        EXPECT_EQ(knife->movingShape()->size(), c.points);
        EXPECT_EQ(knife->lineMeshRenderer->count(), static_cast<int>(c.points));
    }
}
