// The endings of a loot-box finish: the holder picks the ending; the classic ending unlocks its
// boxes when the spiral is thrown and completes on its timer or 3.5 s after a box opened; the
// vertical ending follows the spiral up its pillar and opens the highest coin box passed once
// the spiral falls; both animate away when the next level starts.
#include <gtest/gtest.h>

#include "EndingsScene.h"
#include "engine/assets/TemplateIO.h"
#include "engine/physics/BoxCollider.h"
#include "engine/storage/Prefs.h"
#include "game/endings/ClassicEnding.h"
#include "game/endings/EndingHolder.h"
#include "game/endings/LootBoxHolder.h"
#include "game/endings/VerticalEnding.h"
#include "game/flow/MyConstants.h"

using namespace game;
using namespace endingstest;

namespace {
struct EndingTest : EndingsScene {
    int completions = 0;
    double completedAt = -1;

    void Listen(Ending* ending) {
        ending->SetOnComplete([this] {
            ++completions;
            completedAt = Time::timeAsDouble();
        });
    }

    // A row of coin boxes along `holder`'s forward axis: a passive base first when `base`.
    GameObject* Row(Transform* parent, const std::vector<int>& amounts, bool base = false) {
        GameObject* row = GameObject::Create("Boxes", parent);
        row->SetActive(false);
        if (base) Instantiate(Assets::Load<Template>("endings/tpl_lootbox_passive"), row->transform());
        for (int money : amounts) {
            GameObject* go =
                Instantiate(Assets::Load<Template>("endings/tpl_lootbox_coin"), row->transform());
            go->GetComponent<LootBoxCoin>()->money = money;
        }
        row->AddComponent<LootBoxHolder>();
        return row;
    }
};

LootBoxCoin* CoinBox(const LootBoxEnding& ending, int index) {
    return dynamic_cast<LootBoxCoin*>(ending.lootBoxes.at(index).get());
}
}  // namespace

TEST_F(EndingTest, HolderPicksTheEndingByLevelWhenNewEndingsAreOn) {
    struct Case {
        bool newEndings;
        int level, count, index;
    };
    const Case cases[] = {
        {true, 4, 3, 2}, {true, 0, 3, 1}, {true, 2, 3, 0}, {false, 4, 3, 0}, {true, 5, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.newEndings ? " new endings" : " first ending"));
        RemoteConfigLoader::LevelDesignConfig.NewEndings = c.newEndings;
        Prefs::SetInt(MyConstants::SavedKeyNames::levelNumber, c.level);
        GameObject* go = GameObject::Create("Ending Holder");
        go->SetActive(false);
        auto* holder = go->AddComponent<EndingHolder>();
        for (int i = 0; i < c.count; ++i)
            holder->endings.push_back(
                LoadTemplateFromText(R"({"kind": "template", "name": "ending_)" + std::to_string(i) +
                                         R"(", "components": {"ClassicEnding": {}}})",
                                     "assets/test/ending_" + std::to_string(i) + ".json"));
        EXPECT_EQ(holder->EndingIndex(c.level), c.index);
        go->SetActive(true);
        ASSERT_TRUE(holder->ending);
        auto* made = dynamic_cast<ClassicEnding*>(holder->ending.get());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->gameObject()->name(), "ending_" + std::to_string(c.index));
        EXPECT_EQ(made->transform()->parent(), go->transform());
    }
}

TEST_F(EndingTest, ClassicEndingCompletesOnItsTimerOr3_5SecondsAfterAnOpening) {
    for (bool boxOpens : {false, true}) {
        SCOPED_TRACE(boxOpens ? "a box opens 1 s after Init" : "no box opens");
        completions = 0;
        GameObject* go = GameObject::Create("Classic");
        go->SetActive(false);
        auto* ending = go->AddComponent<ClassicEnding>();
        ending->lootBoxesHolder = Row(go->transform(), {10, 50})->transform();
        ending->lootBoxesHolder->gameObject()->SetActive(true);
        go->SetActive(true);
        Listen(ending);
        Frames(1);
        ASSERT_EQ(ending->lootBoxes.size(), 2u);
        EXPECT_TRUE(ending->lootBoxes[0]->locked());  // until the spiral is thrown

        const double start = Time::timeAsDouble();
        ending->Init();
        EXPECT_FALSE(ending->lootBoxes[1]->locked());
        if (boxOpens) {
            Seconds(1.0);
            CoinBox(*ending, 1)->OpenLootBox();
        }
        Seconds(7.0);
        EXPECT_EQ(completions, 1);
        EXPECT_NEAR(completedAt - start, boxOpens ? 4.5 : 5.5, 0.02);

        // Remove slides the boxes 75 units right, once.
        Transform* boxes = ending->lootBoxesHolder.get();
        const Vector3 before = boxes->position();
        ending->Remove();
        ending->Remove();
        Seconds(1.0);
        EXPECT_NEAR(boxes->position().x - before.x, 75.0f, 1e-3f);
        EXPECT_FALSE(ending->lootBoxesHolder);
        Destroy(go);
        Frames(1);
    }
}

namespace {
// A pillar: the holder's z axis points up; a passive base (0 to 2), then coin boxes of 2 units.
struct VerticalEndingTest : EndingTest {
    VerticalEnding* ending = nullptr;
    void SetUp() override {
        EndingTest::SetUp();
        GameObject* go = GameObject::Create("Vertical");
        go->SetActive(false);
        auto* trigger = go->AddComponent<BoxCollider>();
        trigger->SetSize(Vector3(10, 40, 10));
        trigger->SetIsTrigger(true);
        ending = go->AddComponent<VerticalEnding>();
        GameObject* pillar = GameObject::Create("Pilar", go->transform());
        GameObject* row = Row(pillar->transform(), {10, 20, 30}, true);
        row->transform()->SetLocalEulerAngles(Vector3(-90, 0, 0));
        ending->Pilar = pillar->transform();
        ending->lootBoxesHolder = row->transform();
        row->SetActive(true);
        go->SetActive(true);
        Listen(ending);
        Frames(1);
        Seconds(1.5);  // the boxes have popped up
    }
};
}  // namespace

TEST_F(VerticalEndingTest, SpiralRisingPastBoxesOpensTheHighestOnceItFalls) {
    ASSERT_EQ(ending->lootBoxes.size(), 4u);
    for (const Ref<LootBox>& box : ending->lootBoxes)
        EXPECT_TRUE(box->locked());
    MoneyManager::SetMoney(0);
    ending->Init();
    // Up the axis from inside box 1 (heights 2 to 4) to inside box 2 (4 to 6).
    Rigidbody* spiral = Spiral(Vector3(0, 2.5f, 0), Vector3(0, 4, 0));
    Frames(2);
    EXPECT_EQ(ending->brokenSpiral.get(), spiral->GetComponent<BrokenSpiral>());
    EXPECT_EQ(ending->lootBoxReachedIndex, 2);
    EXPECT_EQ(ending->lootBoxToOpen.get(), CoinBox(*ending, 1));
    const float closed = CoinBox(*ending, 1)->radiusClose;
    Seconds(0.45);  // past 4: box 2 lights up, box 1 pulses
    EXPECT_EQ(ending->lootBoxReachedIndex, 3);
    EXPECT_EQ(ending->lootBoxToOpen.get(), CoinBox(*ending, 2));
    EXPECT_GT(CoinBox(*ending, 1)->radius, closed + 0.5f);
    EXPECT_NEAR(ending->boxHeight, 6.0f, 1e-5f);

    spiral->SetVelocity(Vector3(0, -1, 0));
    Frames(2);
    EXPECT_TRUE(ending->stop);
    EXPECT_EQ(MoneyManager::money(), 0);
    Seconds(0.25);
    EXPECT_EQ(MoneyManager::money(), 20);  // box 2 (20 coins), not box 1 (10)
    const double opened = Time::timeAsDouble();
    Seconds(4.0);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(completedAt - opened, 3.5, 0.05);
}

TEST_F(VerticalEndingTest, WithoutASpiralItCompletesAfter8SecondsAndSinksAway) {
    ending->Init();
    Seconds(7.9);
    EXPECT_EQ(completions, 0);
    Seconds(0.2);
    EXPECT_EQ(completions, 1);
    Transform* pillar = ending->Pilar.get();
    const float y = pillar->position().y;
    ending->Remove();
    Seconds(2.1);
    EXPECT_NEAR(pillar->position().y, y - 100.0f, 1e-3f);
    EXPECT_NEAR(pillar->eulerAngles().y, 180.0f, 0.01f);  // 540 degrees: one and a half turns
}
