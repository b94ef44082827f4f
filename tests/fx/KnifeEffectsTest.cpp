// The knife's effects: children placed on the outline's edges, switching between effects, and
// following a real knife's outline.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/fx/FxManager.h"
#include "game/fx/FxShapeController.h"
#include "game/fx/ParticleSystemController.h"
#include "game/fx/SpeedParticles.h"
#include "game/fx/TrailRendererController.h"
#include "knife/KnifeScene.h"

using namespace engine;
using namespace game;

namespace {
const std::vector<Vector2> kSquare = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

FxShapeController* Effect(Transform* parent, const std::string& name, const char* edgeTemplate) {
    auto* c = GameObject::Create(name, parent)->AddComponent<FxShapeController>();
    c->m_FxControllerTemplate = Assets::Load<Template>(edgeTemplate);
    return c;
}

struct FxScene {
    FxScene() {
        GameObject* root = GameObject::Create("Fx");
        fire = Effect(root->transform(), "Fire", "fx/fx_fire_edge");
        smoke = Effect(root->transform(), "Smoke", "fx/fx_smoke_edge");
        rainbow = Effect(root->transform(), "Rainbow", "fx/fx_rainbow_edge");
        manager = root->AddComponent<FxManager>();
        manager->m_FxFireTemplate = fire;
        manager->m_FxSmokeTemplate = smoke;
        manager->m_FxRainbow = rainbow;
        manager->Awake();  // the references are set after its creation, as a template would before
    }
    Runtime rt;
    FxShapeController* fire;
    FxShapeController* smoke;
    FxShapeController* rainbow;
    FxManager* manager;
};

bool AnyEmitting(const FxShapeController* c) {
    for (auto& child : c->m_FxControllers)
        for (auto& ps : child->GetComponentsInChildren<ParticleSystem>(true))
            if (ps->isEmitting()) return true;
    return false;
}
}  // namespace

TEST(KnifeEffectsTest, EachEdgeOfTheOutlineGetsOneChildAtItsMiddle) {
    FxScene s;
    s.rt.Run(1);
    s.manager->OnShapeUpdate(kSquare);
    s.manager->ActivateFx(FxTypes::Fire);
    ASSERT_EQ(s.fire->m_FxControllers.size(), 4u);
    EXPECT_TRUE(s.fire->IsActive());
    // Scaled by 2 (the knife is not digging): edge i runs from point i to point i + 1.
    const Vector3 middles[] = {{0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}};
    const Vector3 along[] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        FxController* child = s.fire->m_FxControllers[i].get();
        knifetest::ExpectVec(child->transform()->localPosition(), middles[i]);
        knifetest::ExpectVec(child->transform()->localRotation() * Vector3::right, along[i]);
        auto* ps = child->GetComponent<ParticleSystem>();
        EXPECT_FLOAT_EQ(ps->shape.radius, 1.0f);  // half the edge
        EXPECT_FLOAT_EQ(ps->emission.rateOverDistanceMultiplier(), 25.0f);
        EXPECT_TRUE(child->IsActive());
    }
}

TEST(KnifeEffectsTest, SwitchingEffectsAndReshapingThem) {
    FxScene s;
    s.rt.Run(1);
    // No effect on: the outline is only stored.
    s.manager->OnShapeUpdate(kSquare);
    EXPECT_TRUE(s.fire->m_FxControllers.empty());
    EXPECT_EQ(s.manager->m_CurrentShape.CurrentShape, kSquare);

    s.manager->ActivateFx(FxTypes::Fire);
    s.rt.Run(1);
    EXPECT_TRUE(AnyEmitting(s.fire));
    // Fire to rainbow: fire's children go quiet but stay; the rainbow takes the outline.
    s.manager->DeActivateAll();
    s.manager->ActivateFx(FxTypes::Rainbow);
    EXPECT_FALSE(s.fire->IsActive());
    EXPECT_FALSE(AnyEmitting(s.fire));
    EXPECT_EQ(s.fire->m_FxControllers.size(), 4u);
    ASSERT_EQ(s.rainbow->m_FxControllers.size(), 4u);
    for (auto& child : s.rainbow->m_FxControllers) {
        auto* trail = child->GetComponent<TrailRenderer>();
        EXPECT_TRUE(trail->emitting);
        EXPECT_FLOAT_EQ(trail->startWidth, 1.0f);
        EXPECT_FLOAT_EQ(trail->endWidth, 0.75f);
    }

    // A six-point outline adds two children; a triangle then drops three, which go 2 s later.
    std::vector<Vector2> hexagon = MyLib::GetCirclePoints(0.5f, 6);
    s.manager->OnShapeUpdate(hexagon);
    ASSERT_EQ(s.rainbow->m_FxControllers.size(), 6u);
    EXPECT_EQ(s.fire->m_FxControllers.size(), 4u);  // switched off: not reshaped
    Ref<FxController> last = s.rainbow->m_FxControllers.back();
    s.manager->OnShapeUpdate(MyLib::GetCirclePoints(0.5f, 3));
    EXPECT_EQ(s.rainbow->m_FxControllers.size(), 3u);
    EXPECT_FALSE(last->IsActive());
    s.rt.Run(110);
    EXPECT_TRUE(last);
    s.rt.Run(15);
    EXPECT_FALSE(last);
    // Type None has no effect.
    s.manager->ActivateFx(FxTypes::None);
    s.manager->DeactivateFx(FxTypes::None);
}

struct KnifeWithEffects : knifetest::KnifeSceneTest {};

TEST_F(KnifeWithEffects, TheEffectsFollowTheKnifesOutline) {
    knifetest::KnifeParts parts;
    DrawKnifePhysics* knife = knifetest::MakeKnife<>(Vector3::zero, &parts);
    auto fxTemplate = Assets::Load<Template>("fx/tpl_knife_fx");
    ASSERT_NE(fxTemplate, nullptr);
    GameObject* fx = Instantiate(fxTemplate, parts.mesh->transform());
    FxManager* manager = fx->GetComponent<FxManager>();
    Frames(2);
    manager->ActivateFx(FxTypes::Smoke);
    Frames(2);
    ASSERT_NE(manager->m_FxSmokeTemplate, nullptr);
    EXPECT_EQ(manager->m_FxSmokeTemplate->m_FxControllers.size(), 24u);  // the knife's 24 points
    knife->ChangeShape(kSquare, {0, 0, 0, 0}, 0.1f, 0.0f, Ease::Linear);
    Frames(20);
    EXPECT_EQ(manager->m_FxSmokeTemplate->m_FxControllers.size(), 4u);
}

TEST_F(KnifeWithEffects, TheShippedKnifeCarriesItsEffectsAndSpeedLines) {
    auto knifeTemplate = Assets::Load<Template>("knife/tpl_knife");
    ASSERT_NE(knifeTemplate, nullptr);
    GameObject* root = Instantiate(knifeTemplate, Vector3(0, 5, 0), Quaternion::identity);
    auto* knife = root->GetComponent<DrawKnife>();
    ASSERT_NE(knife, nullptr);
    FxManager* fx = root->GetComponentInChildren<FxManager>(true);
    ASSERT_NE(fx, nullptr);
    EXPECT_NE(root->GetComponentInChildren<SpeedParticles>(true), nullptr);
    Frames(3);
    knife->SetFire(true);
    Frames(3);
    FxShapeController* fire = fx->m_FxFireTemplate.get();
    ASSERT_NE(fire, nullptr);
    EXPECT_TRUE(fire->IsActive());
    EXPECT_EQ(fire->m_FxControllers.size(), knife->UnitShape().size());
    // The fire wraps the ring: its edge effects sit at the middles of the unit outline's edges
    // (radius 0.5) scaled by 2, so on the ring of a knife of radius 1.
    const Vector3 ringCentre = fx->transform()->position();
    for (auto& edge : fire->m_FxControllers) {
        const float r = (edge->transform()->position() - ringCentre).magnitude();
        EXPECT_NEAR(r, 2.0f * 0.5f * std::cos(Mathf::PI / fire->m_FxControllers.size()), 0.01f);
    }
    knife->SetFire(false);
    EXPECT_FALSE(fire->IsActive());
}
