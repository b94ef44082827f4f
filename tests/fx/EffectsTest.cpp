// The effect families: pooled expanding rings, smoothed and converging rings, the splinter burst,
// confetti, speed lines, arrow lights and the interface coin burst.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fx/FxTestSupport.h"
#include "game/economy/MoneyText.h"
#include "game/fx/ArrowLightsController.h"
#include "game/fx/CircleScript.h"
#include "game/fx/ConfettiCanon.h"
#include "game/fx/ConvergingCirclesEmitter.h"
#include "game/fx/EffectsManager.h"
#include "game/fx/SoundManager.h"
#include "game/fx/SpeedParticles.h"
#include "game/fx/UICoinsSpawnerFX.h"
#include "game/track/KillTweenOnDisable.h"
#include "game/util/ObjectPool.h"
#include "knife/KnifeScene.h"

using namespace engine;
using namespace game;
using knifetest::ExpectVec;

namespace {
// A pool with rings (and coins made of an empty template) and the effects manager.
struct EffectsScene {
    EffectsScene() {
        GameObject* managers = GameObject::Create("Managers");
        pool = managers->AddComponent<ObjectPool>();
        // The 2 is the stock that FreeCount reports once the first frame has run. The ring tests
        // count back to it to see that a ring was returned.
        pool->itemsToPool.push_back({Assets::Load<Template>("pool/CircleLineEffect"), 2, true});
        effects = managers->AddComponent<EffectsManager>();
        effects->m_SpiralDestructionRef = Assets::Load<Template>("fx/fx_spiral_destruction");
        rt.Run(1);  // the pool makes its copies
    }
    // As a member it is built before the constructor body, so the Runtime exists when the first
    // objects are created. The raw pointers below own nothing and must not be used after it has
    // gone.
    Runtime rt;
    ObjectPool* pool;
    EffectsManager* effects;
};
}  // namespace

// Frames are 1/60 s, so the checks fall at 1, 21 and 33 frames: just started, 0.35 s with growth
// and fade both under way, and 0.55 s, after the 0.5 s life has ended.
TEST(EffectsTest, ARingGrowsFadesAndGoesBackToThePoolKeepingItsAuthoredAlphaFade) {
    EffectsScene s;
    ASSERT_EQ(s.pool->FreeCount("CircleLineEffect"), 2);
    CircleLineEffect* ring = s.effects->CreateCircle(Vector3(0, 1, 5), Vector3::up, Color(1, 0, 0, 1));
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->colorInit, Color(1, 0, 0, 1));
    // The colour passed in replaces red, green and blue at both ends of the fade, while the target
    // keeps alpha 0. The ring therefore vanishes without changing hue.
    EXPECT_EQ(ring->colorTarget, Color(1, 0, 0, 0));
    ExpectVec(ring->transform()->forward(), Vector3::up);
    s.rt.Run(1);
    EXPECT_TRUE(ring->isPlaying);
    LineRenderer* line = ring->line.get();
    EXPECT_EQ(line->positionCount(), 32);
    s.rt.Run(20);  // 0.35 s: grown most of the way, fading
    EXPECT_GT(ring->radius, 1.8f);
    EXPECT_LT(line->startColor().a, 1.0f);
    EXPECT_EQ(line->startColor().r, 1.0f);
    EXPECT_EQ(line->startColor().g, 0.0f);
    // Points are local to the ring, so the distance of point 0 from the origin is the radius. A
    // line drawn before the tween moved would lag by one frame's growth and miss the tolerance.
    EXPECT_NEAR(line->GetPosition(0).magnitude(), ring->radius, 1e-4f);  // drawn after the tweens
    s.rt.Run(12);                                                        // past 0.5 s: handed back
    EXPECT_EQ(s.pool->FreeCount("CircleLineEffect"), 2);
    EXPECT_FALSE(ring->isPlaying);
}

TEST(EffectsTest, ARingHandedOutAgainCarriesNothingOfItsLastUse) {
    EffectsScene s;
    CircleLineEffect* ring = s.effects->CreateCircle(Vector3::zero, Vector3::forward, Color(0, 1, 0, 1));
    // The 0.5 s growth becomes 0.5 / 0.75 = 0.667 s, which is why this test runs 40 frames before
    // it expects both copies back.
    ring->Stretch(1.0f / 0.75f);  // the confetti cannon's slower ring
    s.rt.Run(40);
    ASSERT_EQ(s.pool->FreeCount("CircleLineEffect"), 2);
    // Both copies are handed out again; the stretched one starts from the authored timings.
    s.effects->CreateCircle(Vector3::zero, Vector3::forward);
    s.effects->CreateCircle(Vector3::zero, Vector3::forward);
    // Taking both copies means the test need not know which one the pool hands out first: the
    // stretched ring has to be among them.
    ASSERT_TRUE(ring->gameObject()->activeInHierarchy());
    EXPECT_FLOAT_EQ(ring->durationRadius, 0.5f);
    EXPECT_FLOAT_EQ(ring->delayColor, 0.2f);
    // No colour is passed on reuse, so white has to replace the green of the previous use.
    EXPECT_EQ(ring->colorInit, Color(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(ring->Lifetime(), 0.5f);
}

TEST(EffectsTest, TheSplinterBurstTakesTheSpiralsSizeTurnAndVelocity) {
    EffectsScene s;
    s.effects->CreateSpiralDestroyed(Vector3(1, 2, 3), Quaternion::Euler(0, 90, 0), Vector3(10, 5, 20),
                                     Vector3(2, 4, 10));
    // Nothing else in this scene has a particle system, so a search by type finds the burst alone.
    auto bursts = Runtime::Current().FindObjectsOfType<ParticleSystem>();
    ASSERT_EQ(bursts.size(), 1u);
    ParticleSystem* ps = bursts[0];
    ExpectVec(ps->transform()->position(), Vector3(1, 2, 3));
    // The object itself stays unrotated; the 90 degree turn is carried by the emission shape,
    // checked two lines down.
    EXPECT_EQ(ps->transform()->rotation(), Quaternion::identity);
    // The shape is a fifth of the size given: (10, 5, 20) becomes (2, 1, 4).
    ExpectVec(ps->shape.scale, Vector3(2, 1, 4));
    ExpectVec(ps->shape.rotation, Vector3(0, 90, 0), 1e-3f);
    // Sideways and forward velocity are scaled by 0.7 and upward velocity by 0.5, so (2, 4, 10)
    // becomes (1.4, 2, 7).
    EXPECT_FLOAT_EQ(ps->velocityOverLifetime.xMultiplier(), 1.4f);
    EXPECT_FLOAT_EQ(ps->velocityOverLifetime.yMultiplier(), 2.0f);
    EXPECT_FLOAT_EQ(ps->velocityOverLifetime.zMultiplier(), 7.0f);
    EXPECT_TRUE(ps->isPlaying());
    // A Ref turns false once its object is destroyed, so it can still be asked after the burst is
    // gone, when ps would dangle.
    Ref<ParticleSystem> ref(ps);
    s.rt.Run(125);
    EXPECT_FALSE(ref);
}

TEST(EffectsTest, CircleScriptsSmoothToTheirTargetsAndConvergingRingsComeAtTheirRate) {
    Runtime rt;
    auto circleTemplate = Assets::Load<Template>("fx/fx_circle_script");
    ASSERT_NE(circleTemplate, nullptr);
    CircleScript* c = Instantiate(circleTemplate)->GetComponent<CircleScript>();
    c->SetRadius(10);
    EXPECT_NEAR(c->Line->GetPosition(8).y, 10.0f, 1e-4f);  // a quarter turn round 32 points
    c->ChangeRadius(0, 0.3f);
    c->ChangeTransparency(1, 0.3f);
    rt.Run(10);
    EXPECT_GT(c->Radius, 0.0f);
    EXPECT_LT(c->Radius, 8.0f);
    rt.Run(110);
    // The comparison is exact and DoRadius must be cleared: the radius has to land on its target
    // and the smoothing has to end, not just come close.
    EXPECT_EQ(c->Radius, 0.0f);
    EXPECT_FALSE(c->DoRadius);
    EXPECT_EQ(c->Line->startColor().a, 1.0f);

    auto* emitter = GameObject::Create("Charging")->AddComponent<ConvergingCirclesEmitter>();
    emitter->LineCircleRef = circleTemplate;
    // Four a second means a ring every 0.25 s, the first after 0.25 s rather than at once;
    // otherwise five would be out after the 61 frames below.
    emitter->rate = 4;
    rt.Run(1);
    EXPECT_TRUE(emitter->isPlaying());
    rt.Run(60);  // 1 s: four rings
    EXPECT_EQ(emitter->transform()->childCount(), 4);
    ExpectVec(emitter->transform()->GetChild(0)->localPosition(), Vector3(0, 0.01f, 0));
    rt.Run(66);  // each lives 2 s: eight at a time from then on
    EXPECT_EQ(emitter->transform()->childCount(), 8);
    emitter->Stop();
    // 125 frames are 2.08 s, longer than the 2 s a ring lives, so even one emitted just before
    // Stop has gone.
    rt.Run(125);
    EXPECT_EQ(emitter->transform()->childCount(), 0);
}

TEST(EffectsTest, TheConfettiCannonSoundsThenBurstsAndRaisesARing) {
    // Declared first so that it is destroyed last: the scene is torn down before the save
    // directory is removed.
    fxtest::TempSaves saves;
    EffectsScene s;
    auto* sound = GameObject::Create("Sound")->AddComponent<SoundManager>();
    sound->fireWork = Assets::Load<SoundEffect>("sfx/sfx_firework");
    auto cannonTemplate = Assets::Load<Template>("fx/fx_confetti");
    ASSERT_NE(cannonTemplate, nullptr);
    GameObject* cannon = Instantiate(cannonTemplate, Vector3(0, 0, 10), Quaternion::identity);
    s.rt.Run(1);
    const int before = SoundManager::playersCreated;
    cannon->GetComponent<ConfettiCanon>()->Fire(0.5f);
    // The sound player is created during the Fire call itself, although the burst is still 0.5 s
    // away.
    EXPECT_EQ(SoundManager::playersCreated, before + 1);
    EXPECT_FLOAT_EQ(sound->soundAndTimes[0].time, Time::time() + 0.425f);
    // The cannon brings particle systems of its own, so the burst is measured as an increase over
    // this count. After 29 frames (0.48 s) nothing has been added; after 31 (0.52 s) there is one
    // more.
    const size_t templates = Runtime::Current().FindObjectsOfType<ParticleSystem>().size();
    s.rt.Run(29);
    EXPECT_EQ(Runtime::Current().FindObjectsOfType<ParticleSystem>().size(), templates);
    s.rt.Run(2);  // 0.5 s: one free copy per confetti template, and the ring
    EXPECT_EQ(Runtime::Current().FindObjectsOfType<ParticleSystem>().size(), templates + 1);
    ASSERT_EQ(s.pool->FreeCount("CircleLineEffect"), 1);
    CircleLineEffect* ring = nullptr;
    for (auto* r : Runtime::Current().FindObjectsOfType<CircleLineEffect>())
        if (r->gameObject()->activeInHierarchy()) ring = r;
    ASSERT_NE(ring, nullptr);
    EXPECT_NEAR(ring->durationRadius, 0.5f / 0.75f, 1e-5f);
    EXPECT_NE(ring->GetComponent<KillTweenOnDisable>(), nullptr);
    s.rt.Run(20);
    EXPECT_GT(ring->transform()->position().y, 2.5f);  // rising along the cannon's up axis
    EXPECT_NEAR(ring->transform()->position().z, 10.0f, 1e-4f);
}

TEST(EffectsTest, SpeedLinesFollowTheirRateAlongTheirCurves) {
    Runtime rt;
    GameObject* knife = GameObject::Create("Knife");
    knife->transform()->SetPosition(Vector3(3, 1, 0));
    auto lines = Assets::Load<Template>("fx/tpl_speed_lines");
    ASSERT_NE(lines, nullptr);
    SpeedParticles* speed = Instantiate(lines, knife->transform())->GetComponent<SpeedParticles>();
    ParticleSystem* ps = speed->particle.get();
    rt.Run(1);
    EXPECT_TRUE(ps->isPlaying());
    // The system plays from the start but emits nothing at rate 0; the rate alone decides whether
    // lines are seen.
    EXPECT_EQ(ps->emission.rateOverTimeMultiplier(), 0.0f);
    ExpectVec(speed->transform()->position(), Vector3(3, 1, 25));
    speed->SetRate(1, 1, 0);
    rt.Run(30);
    EXPECT_GT(speed->rate, 0.5f);  // eased out: more than half way at half time
    EXPECT_LT(speed->rate, 1.0f);
    const float r = speed->rate;
    // The three values are linear in the rate. From rate 0 to 1, emission goes from 0 to 80,
    // forward velocity from -10 to -45 and trail width from 0.02 to 0.12.
    EXPECT_NEAR(ps->emission.rateOverTimeMultiplier(), 80 * r, 1e-3f);
    EXPECT_NEAR(ps->velocityOverLifetime.zMultiplier(), -(10 + 35 * r), 1e-3f);
    EXPECT_NEAR(ps->trails.widthOverTrailMultiplier(), 0.02f + 0.1f * r, 1e-4f);
    rt.Run(31);
    EXPECT_EQ(speed->rate, 1.0f);
    EXPECT_NEAR(ps->emission.rateOverTimeMultiplier(), 80, 1e-3f);
    // An ordinary child would swing round with its parent. The lines must stay 25 units along
    // world z from the knife and keep their own rotation.
    knife->transform()->SetEulerAngles(Vector3(0, 90, 0));
    rt.Run(1);
    ExpectVec(speed->transform()->position(), Vector3(3, 1, 25));  // world forward, unrotated
    EXPECT_EQ(speed->transform()->rotation(), Quaternion::identity);
}

TEST(EffectsTest, ArrowLightsRunOneAfterAnother) {
    Runtime rt;
    auto* controller = GameObject::Create("Arrows")->AddComponent<ArrowLightsController>();
    // Speed 4 moves on one light every 0.25 s, and each stays lit for 0.5 s, so two overlap. Light
    // 1 is on from 0.25 to 0.75 s, light 2 from 0.5 to 1 s, and light 3 from 0.75 s.
    controller->speed = 4;
    controller->duration = 0.5f;
    for (int i = 0; i < 5; ++i) {
        GameObject* go = GameObject::Create("Arrow", controller->transform());
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Unlit"));
        auto* light = go->AddComponent<ArrowLight>();
        light->color = Color(1, 0.8f, 0.1f, 1);
        light->darkFactor = 0.8f;
        controller->lights.emplace_back(light);
    }
    // A light counts as lit only when its colour equals colorON exactly; any shade in between
    // counts as off.
    auto on = [&] {
        std::vector<int> lit;
        for (int i = 0; i < 5; ++i)
            if (controller->lights[i]->material->color() == controller->lights[i]->colorON())
                lit.push_back(i);
        return lit;
    };
    rt.Run(2);
    EXPECT_TRUE(on().empty());
    Color off = controller->lights[0]->material->color();
    // A value of 1 darkened by 0.8 leaves 0.2, and the other channels keep their proportion: green
    // goes from 0.8 to 0.16.
    EXPECT_NEAR(off.r, 0.2f, 1e-3f);  // the value (brightest channel) darkened by 0.8
    EXPECT_NEAR(off.g, 0.16f, 1e-3f);
    rt.Run(14);  // 0.27 s
    EXPECT_EQ(on(), std::vector<int>{1});
    rt.Run(15);  // 0.52 s
    EXPECT_EQ(on(), (std::vector<int>{1, 2}));
    rt.Run(17);  // 0.8 s: light 1 went off after its 0.5 s
    EXPECT_EQ(on(), (std::vector<int>{2, 3}));
}

TEST(EffectsTest, InterfaceCoinsSpringOutThenFlyToTheCounter) {
    Runtime rt;
    auto* pool = GameObject::Create("Pool")->AddComponent<ObjectPool>();
    auto coin = LoadTemplateFromText(R"({"kind": "template", "name": "CoinModel"})", "CoinModel");
    coin->SetName("CoinModel");  // the pool knows templates by their file name
    pool->itemsToPool.push_back({coin, 3, true});
    GameObject* counter = RectTransform::CreateObject("Counter");
    counter->transform()->SetPosition(Vector3(400, 900, 5));
    counter->AddComponent<Text>();
    counter->AddComponent<MoneyText>();
    GameObject* spawner = GameObject::Create("Spawner");
    spawner->transform()->SetPosition(Vector3(200, 300, 0));
    auto* fx = spawner->AddComponent<UICoinsSpawnerFX>();
    rt.Run(1);
    // The 0.2 s delay is 12 frames, so the checks at 11 and 13 frames sit on either side of it.
    fx->Play(5, 0.2f);
    rt.Run(11);
    EXPECT_EQ(spawner->transform()->childCount(), 0);  // still waiting
    rt.Run(2);
    ASSERT_EQ(spawner->transform()->childCount(), 5);  // three free copies and two new ones
    // Held as Refs because the coins are destroyed on arrival, not handed back to the pool as
    // rings are.
    std::vector<Ref<GameObject>> coins;
    for (int i = 0; i < 5; ++i)
        coins.emplace_back(spawner->transform()->GetChild(i)->gameObject());
    rt.Run(31);  // every coin has sprung out onto its ring, none has left it yet
    for (auto& c : coins) {
        float r = c->transform()->localPosition().magnitude();
        // The radius is a local distance, so it only means something while the coin is still a
        // child of the spawner.
        if (c->transform()->parent() == spawner->transform() && r > 0) {
            EXPECT_GE(r, fx->radiusMin - 1);
            EXPECT_LE(r, fx->radiusMax + 1);
        }
    }
    // This brings the total to 104 frames, 1.73 s, just past the 0.2 s delay plus the longest
    // flight of 1.5 s.
    rt.Run(60);  // at most 0.5 + 0.2 + 0.8 s: all arrived and gone
    for (auto& c : coins)
        EXPECT_FALSE(c);
}
