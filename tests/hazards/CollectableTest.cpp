// Coins: the flight's homing smooth time and its shrinking, a track coin that pays once and flies
// into the world point behind the money counter before going back to the pool, and pooled coins
// of the money manager reused (never recreated) over a thousand flights.
#include <gtest/gtest.h>

#include "engine/assets/TemplateIO.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/TempSaves.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/MoneyText.h"
#include "game/hazards/Collectable.h"
#include "game/hazards/CollectableCoin.h"
#include "game/hazards/HazardStats.h"
#include "game/util/ObjectPool.h"

using namespace game;

namespace {

TEST(CollectableMath, HomingEasesItsSmoothTimeAndTheCoinShrinksOverItsLastUnits) {
    Runtime rt;
    auto* flight = GameObject::Create("Coin")->AddComponent<Collectable>();
    flight->delayPos = 1.0f;
    flight->durationPos = 1.0f;
    struct At {
        float t, smoothTime;
    };
    for (At c : {At{1.0f, 1.0f}, At{1.5f, 0.6f}, At{2.0f, 0.2f}, At{3.0f, 0.2f}})
        EXPECT_NEAR(flight->SmoothTimeAt(c.t), c.smoothTime, 1e-5f) << c.t;
    flight->initScale = 1.0f;
    struct Scale {
        float d, scale;
    };
    for (Scale c :
         {Scale{5.0f, 1.0f}, Scale{3.0f, 1.0f}, Scale{2.0f, 0.5f}, Scale{1.0f, 0.0f}, Scale{0.5f, 0.0f}})
        EXPECT_NEAR(flight->ScaleAt(c.d), c.scale, 1e-5f) << c.d;
}

struct CoinFlightTest : ::testing::Test {
    flowtest::TempSaves saves;
    Runtime rt;
    Camera* camera = nullptr;
    MoneyText* counter = nullptr;
    ObjectPool* pool = nullptr;
    MoneyManager* money = nullptr;
    const Vector3 counterScreen{400, 900, 0};

    void SetUp() override {
        HazardStats::Reset();
        GameObject* eye = GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<Camera>();
        GameObject* bar = RectTransform::CreateObject("Top Bar");
        GameObject* label = RectTransform::CreateObject("Money", bar->transform());
        label->AddComponent<Text>();
        counter = label->AddComponent<MoneyText>();
        label->transform()->SetPosition(counterScreen);
        auto coin =
            LoadTemplateFromText(R"({"kind": "template", "name": "Coin"})", "assets/test/CoinModel.json");
        coin->SetName("CoinModel");
        pool = GameObject::Create("Pool")->AddComponent<ObjectPool>();
        pool->itemsToPool = {{coin, 10, false}};
        money = GameObject::Create("Money")->AddComponent<MoneyManager>();
        rt.Step(1.0 / 60);
    }
    // The coin's place on the screen and its distance in front of the camera.
    Vector3 OnScreen(Vector3 world) const { return camera->WorldToScreenPoint(world); }
};

TEST_F(CoinFlightTest, ATrackCoinPaysOnceAndFliesIntoTheCounter) {
    GameObject* go = GameObject::Create("Track coin");
    go->transform()->SetPosition(Vector3(2, -1, 12));
    auto* trigger = go->AddComponent<SphereCollider>();
    trigger->SetRadius(0.6f);
    trigger->SetIsTrigger(true);
    auto* coin = go->AddComponent<CollectableCoin>();
    coin->coinMagnet = go->AddComponent<Collectable>();
    // A shaving flying through it collects it.
    GameObject* shaving = GameObject::Create("Shaving");
    shaving->transform()->SetPosition(Vector3(2, -1, 8));
    auto* body = shaving->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    shaving->AddComponent<SphereCollider>()->SetRadius(0.3f);
    body->SetVelocity(Vector3(0, 0, 20));
    rt.Run(20, 1.0 / 60);
    ASSERT_TRUE(coin->collected);
    EXPECT_EQ(MoneyManager::money(), 1);
    EXPECT_EQ(go->transform()->parent(), camera->transform());  // it travels with the view
    coin->OnTriggerEnter(nullptr);                              // touched again: nothing more
    EXPECT_EQ(MoneyManager::money(), 1);
    EXPECT_EQ(HazardStats::coinsCollected, 1);

    Vector3 last = go->transform()->position();
    float lastScale = 1.0f;
    for (int frame = 0; frame < 600 && go->activeInHierarchy(); ++frame) {
        last = go->transform()->position();
        lastScale = go->transform()->localScale().x;
        rt.Step(1.0 / 60);
    }
    EXPECT_FALSE(go->activeInHierarchy());
    EXPECT_EQ(go->transform()->parent(), pool->transform());
    // It went home to the point behind the counter, 30 units deep, shrunk to nothing.
    const Vector3 seen = OnScreen(last);
    EXPECT_NEAR(seen.x, counterScreen.x, 25.0f);
    EXPECT_NEAR(seen.y, counterScreen.y, 25.0f);
    EXPECT_NEAR(seen.z, 30.0f, 1.0f);
    EXPECT_LT(lastScale, 0.1f);
}

TEST_F(CoinFlightTest, PooledCoinsAreReusedNotRecreatedOverAThousandFlights) {
    for (int round = 0; round < 100; ++round) {
        money->CoinAnimation(10, Vector3(0, 0, 15), 15.0f);
        for (int frame = 0; frame < 400 && pool->FreeCount("CoinModel") < 10; ++frame)
            rt.Step(1.0 / 60);
        ASSERT_EQ(pool->FreeCount("CoinModel"), 10) << "round " << round;
        ASSERT_EQ(pool->pooledObjects.size(), 10u) << "round " << round;
    }
    for (const Ref<GameObject>& coin : pool->pooledObjects) {
        ASSERT_TRUE(coin);
        EXPECT_EQ(coin->GetComponents<Collectable>().size(), 1u);
        EXPECT_FLOAT_EQ(coin->transform()->localScale().x, 1.0f);  // back to its size for the next use
    }
}

}  // namespace
