// Loot boxes: a broken spiral hitting an unlocked coin box bounces off the ring wall and opens
// it; the opening pays the box's coins once, throws the coin models, and closes the ring again;
// rows pop their boxes up, mark their jackpots and lock every box once one has opened; placers
// choose a row and share the choice with their friends.
#include <gtest/gtest.h>

#include <set>

#include "EndingsScene.h"
#include "engine/assets/TemplateIO.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/endings/LootBoxHolder.h"
#include "game/endings/LootBoxPassiveCylinder.h"
#include "game/endings/LootBoxPlacer.h"
#include "game/lines/RidableLine.h"

using namespace game;
using namespace endingstest;

namespace {
struct LootBoxTest : EndingsScene {
    int opened = 0, closed = 0;
    Subscriptions subs;
    void Watch(LootBox* box) {
        subs += box->onOpen().Subscribe([this](LootBox*) { ++opened; });
        subs += box->onClose().Subscribe([this](LootBox*) { ++closed; });
    }
};
}  // namespace

TEST_F(LootBoxTest, HitBouncesTheSpiralAndPaysOncePerOpening) {
    MoneyManager::SetMoney(100);
    LootBoxCoin* box = Box(10);
    Watch(box);
    // From the middle of the ring straight at its wall, which starts at radius 1.0.
    Rigidbody* spiral = Spiral(Vector3(0, 0, 1), Vector3(6, 0, 0));
    Seconds(0.3);
    EXPECT_EQ(MoneyManager::money(), 110);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(box->locked());
    EXPECT_LT(spiral->velocity().x, 0.0f);  // thrown back off the wall

    // The ring is open; a second hit finds the box locked.
    Spiral(Vector3(0, 0, 1), Vector3(-6, 0, 0));
    Seconds(1.0);
    EXPECT_EQ(MoneyManager::money(), 110);
    EXPECT_EQ(opened, 1);

    // Closed again; opening it once more (as the vertical ending does) pays once more.
    Seconds(1.5);
    EXPECT_EQ(closed, 1);
    box->OpenLootBox();
    EXPECT_EQ(MoneyManager::money(), 120);
    EXPECT_EQ(opened, 2);
}

TEST_F(LootBoxTest, OnlyBrokenSpiralsOpenOnlyUnlockedBoxes) {
    struct Case {
        bool locked, broken;
        int paid;
    };
    for (const Case& c : {Case{false, true, 10}, Case{true, true, 0}, Case{false, false, 0}}) {
        SCOPED_TRACE(std::string(c.locked ? "locked" : "unlocked") + (c.broken ? " spiral" : " pebble"));
        MoneyManager::SetMoney(0);
        LootBoxCoin* box = Box(10);
        box->SetLocked(c.locked);
        Rigidbody* thrown = Spiral(Vector3(0, 0, 1), Vector3(6, 0, 0), c.broken);
        Seconds(0.3);
        EXPECT_EQ(MoneyManager::money(), c.paid);
        Destroy(box->gameObject());
        Destroy(thrown->gameObject());
        Frames(1);
    }
}

TEST_F(LootBoxTest, BounceMirrorsTheVelocityAboutTheWall) {
    LootBoxCoin* box = Box();
    struct Case {
        Vector3 at, v, bounced;
    };
    // The box axis is +z through the origin; the wall's normal points away from it.
    const Case cases[] = {
        {{1, 0, 0.5f}, {5, 0, 3}, {-5, 0, 3}},  // along the axis is kept
        {{0, 2, 1}, {0, 4, 0}, {0, -4, 0}},     // head on
        {{1, 1, 0}, {0, 3, 0}, {-3, 0, 0}},     // at 45 degrees
        {{0, -1, 1}, {2, 1, 0}, {2, -1, 0}},    // from outside, inward: back out
    };
    for (const Case& c : cases) {
        const Vector3 out = box->BounceVelocity(c.at, c.v);
        EXPECT_NEAR(out.x, c.bounced.x, 1e-4f);
        EXPECT_NEAR(out.y, c.bounced.y, 1e-4f);
        EXPECT_NEAR(out.z, c.bounced.z, 1e-4f);
        EXPECT_NEAR(out.magnitude(), c.v.magnitude(), 1e-4f);
    }
}

TEST_F(LootBoxTest, OpeningSpringsTheRingThrowsTheCoinsAndClosesAgain) {
    LootBoxCoin* box = Box(5);
    box->radiusClose = 1.0f;  // the defaults of a plain coin box
    box->Init(0.0f);
    Watch(box);
    const float r0 = box->radius;
    EXPECT_FLOAT_EQ(r0, 1.0f);
    // Pooled coins come back as small as their last flight to the counter left them.
    for (const Ref<GameObject>& coin : pool->pooledObjects)
        coin->transform()->SetLocalScale(Vector3::one * 0.01f);
    box->OpenLootBox();
    ASSERT_EQ(box->coins.size(), 5u);
    for (const Ref<GameObject>& coin : box->coins) {
        EXPECT_EQ(coin->transform()->parent(), box->moveWithRadius.get());
        EXPECT_NEAR(coin->transform()->localScale().x, 1.5f, 1e-5f);
        EXPECT_NEAR(
            Vector2(coin->transform()->localPosition().x, coin->transform()->localPosition().y).magnitude(),
            1.0f, 1e-4f);
    }
    std::vector<Ref<GameObject>> coins = box->coins;
    Seconds(0.3);
    for (const Ref<GameObject>& coin : coins)  // still riding the ring outward
        EXPECT_GT(
            Vector2(coin->transform()->localPosition().x, coin->transform()->localPosition().y).magnitude(),
            1.5f);
    Seconds(0.1);  // 0.35 s: thrown
    EXPECT_TRUE(box->coins.empty());
    // Off the ring (without a coin counter in this scene their flight ends where it starts, so
    // they may already be back in the pool).
    for (const Ref<GameObject>& coin : coins)
        EXPECT_NE(coin->transform()->parent(), box->moveWithRadius.get());
    Seconds(0.12);
    EXPECT_NEAR(box->radius, 3.0f, 1e-4f);  // fully open at 0.5 s
    Seconds(1.0);                           // 1.5 s: closing starts
    EXPECT_EQ(closed, 1);
    Seconds(1.05);
    EXPECT_NEAR(box->radius, 1.0f, 1e-4f);
    EXPECT_NEAR(box->boxLine->positions[0].position.magnitude(), 1.0f, 1e-4f);
    Seconds(1.0);  // the thrown coins are back in the pool
    EXPECT_EQ(pool->FreeCount("CoinModel"), 20);
}

TEST_F(LootBoxTest, EmptyBoxOpensAndPaysNothing) {
    MoneyManager::SetMoney(7);
    LootBoxCoin* box = Box(0);
    Watch(box);
    box->OpenLootBox();
    EXPECT_EQ(MoneyManager::money(), 7);
    EXPECT_TRUE(box->coins.empty());
    EXPECT_EQ(opened, 1);
}

TEST_F(LootBoxTest, RingTakesItsColourOnACopyOfTheBaseMaterial) {
    LootBoxCoin* box = Box();
    Material* shared = box->boxRenderer->sharedMaterial();
    ASSERT_NE(shared, nullptr);
    EXPECT_NE(shared, box->baseMaterial.get());
    EXPECT_EQ(shared->name(), box->baseMaterial->name() + "_copy");
    EXPECT_EQ(shared->color(), box->boxColor);
    box->SetColor(Color(0, 1, 0, 1));
    EXPECT_EQ(box->boxRenderer->sharedMaterial(), shared);  // made once
    EXPECT_EQ(shared->color(), Color(0, 1, 0, 1));
    EXPECT_EQ(box->boxText->text(), "10");
    EXPECT_EQ(box->gameObject()->name(), "LootBox 10");
}

namespace {
GameObject* Row(const std::vector<int>& amounts) {
    GameObject* row = GameObject::Create("Row");
    for (int money : amounts) {
        GameObject* go = Instantiate(Assets::Load<Template>("endings/tpl_lootbox_coin"), row->transform());
        go->GetComponent<LootBoxCoin>()->money = money;
    }
    // A filler at the end of the row.
    Instantiate(Assets::Load<Template>("endings/tpl_lootbox_passive"), row->transform());
    row->AddComponent<LootBoxHolder>();
    return row;
}
}  // namespace

TEST_F(LootBoxTest, RowLaysOutPopsUpMarksJackpotsAndLocksOnTheFirstOpening) {
    GameObject* row = Row({10, 50, 50, 20});
    auto* holder = row->GetComponent<LootBoxHolder>();
    ASSERT_EQ(holder->lootBoxes.size(), 5u);
    for (size_t i = 0; i < holder->lootBoxes.size(); ++i)
        EXPECT_NEAR(holder->lootBoxes[i]->localPosition().z, 2.0f * i, 1e-5f) << i;
    auto* passive = dynamic_cast<LootBoxPassiveCylinder*>(holder->lootBoxes[4].get());
    ASSERT_NE(passive, nullptr);
    EXPECT_NEAR(passive->transform()->localPosition().z, 9.0f, 1e-5f);  // its pivot is its middle

    Frames(1);
    std::vector<bool> jackpots;
    for (size_t i = 0; i < 4; ++i)
        jackpots.push_back(dynamic_cast<LootBoxCoin*>(holder->lootBoxes[i].get())->isJackpot);
    EXPECT_EQ(jackpots, (std::vector<bool>{false, true, true, false}));

    // Box k appears after (k + 1) x 0.25 s.
    Transform* first = dynamic_cast<LootBoxCoin*>(holder->lootBoxes[0].get())->transform();
    Transform* third = dynamic_cast<LootBoxCoin*>(holder->lootBoxes[2].get())->transform();
    EXPECT_EQ(first->localScale(), Vector3::zero);
    Seconds(0.5);
    EXPECT_GT(first->localScale().x, 0.9f);
    EXPECT_EQ(third->localScale(), Vector3::zero);
    Seconds(1.5);
    EXPECT_NEAR(third->localScale().x, 1.0f, 1e-4f);

    MoneyManager::SetMoney(0);
    dynamic_cast<LootBoxCoin*>(holder->lootBoxes[1].get())->OpenLootBox();
    for (const Ref<LootBox>& box : holder->lootBoxes)
        EXPECT_TRUE(box->locked());
    // A second hit elsewhere in the row does nothing.
    Spiral(Vector3(0, 0, 7), Vector3(6, 0, 0));
    Seconds(0.3);
    EXPECT_EQ(MoneyManager::money(), 50);
}

TEST_F(LootBoxTest, PlacerChoosesOneRowAndItsFriendsTakeTheSame) {
    std::set<std::string> seen;
    for (int seed = 1; seed <= 12; ++seed) {
        Random::InitState(seed);
        // Placers act at creation, so they are set up on inactive objects.
        GameObject* a = GameObject::Create("Boxes A");
        a->SetActive(false);
        GameObject::Create("Marker", a->transform());
        GameObject* b = GameObject::Create("Boxes B");
        b->SetActive(false);
        auto* later = b->AddComponent<LootBoxPlacer>();
        later->lootBoxHolders = {Assets::Load<Template>("endings/tpl_row_a")};
        auto* placer = a->AddComponent<LootBoxPlacer>();
        for (const char* row : {"endings/tpl_row_a", "endings/tpl_row_b", "endings/tpl_row_c"})
            placer->lootBoxHolders.push_back(Assets::Load<Template>(row));
        placer->friends = {later};

        a->SetActive(true);
        ASSERT_EQ(a->transform()->childCount(), 1);  // the marker went at once; the row came
        ASSERT_NE(placer->placed(), nullptr);
        b->SetActive(true);
        EXPECT_EQ(later->chosen(), placer->chosen());
        EXPECT_EQ(later->placed()->name(), placer->placed()->name());
        seen.insert(placer->placed()->name());
        Destroy(a);
        Destroy(b);
        Frames(1);
    }
    EXPECT_EQ(seen.size(), 3u);  // every row gets its turn
}

TEST_F(LootBoxTest, PlacerKeepsTheBoxesButNotTheRailOfARowThatMayNotBeRidden) {
    auto row = LoadTemplateFromText(R"({"kind": "template", "name": "tpl_row_rail",
        "components": {"LineMeshRenderer": {}, "RidableLine": {}, "LootBoxHolder": {}},
        "children": [{"template": "endings/tpl_lootbox_coin"}]})",
                                    "assets/test/tpl_row_rail.json");
    ASSERT_TRUE(row);
    for (bool ridable : {true, false}) {
        GameObject* go = GameObject::Create("Boxes");
        go->SetActive(false);
        auto* placer = go->AddComponent<LootBoxPlacer>();
        placer->ridable = ridable;
        placer->lootBoxHolders = {row};
        go->SetActive(true);
        ASSERT_NE(placer->placed(), nullptr);
        EXPECT_EQ(placer->placed()->GetComponent<RidableLine>() != nullptr, ridable);
        EXPECT_NE(placer->placed()->GetComponentInChildren<LootBoxCoin>(), nullptr);
    }
}
