// The finishes on the main track: completing a level reports it, moves the saved level number
// on, settles the level's coins the way each finish does, and chains the next level onto the same
// track, its start section joining the finish section's end tag. Sections are 10 units long.
#include <gtest/gtest.h>

#include "FinishTrack.h"
#include "game/endings/BasicFinishSection.h"
#include "game/endings/FinishLine.h"
#include "game/endings/FinishSectionLootBoxes.h"
#include "game/endings/LevelCompletion.h"
#include "game/endings/LootBoxCoin.h"
#include "game/endings/LootBoxEnding.h"
#include "knife/KnifeScene.h"

using namespace game;
using namespace endingstest;

namespace {
struct FinishFlowTest : FinishTrack {};

TEST_F(FinishFlowTest, BasicFinishCompletesOnArrivalAndChainsTheNextLevel) {
    struct Case {
        int savedLevel;
        const char* next;  // the level whose start section follows
    };
    for (const Case& c : {Case{0, "L1"}, Case{1, "Procedural"}}) {
        SCOPED_TRACE(c.next);
        Runtime fresh;
        run = &fresh;
        rider = nullptr;
        Build(Plain("BasicFinishSection"), c.savedLevel);
        const int won = LevelCompletion::levelsWon;
        const int games = Zephrin::GetSuccessfulGameCount();
        MoneyManager::SetMoney(MoneyManager::money() + 30);  // coins of the level
        const int balance = MoneyManager::money();
        RideTo(0);
        ASSERT_EQ(track->count(), 3);
        auto* finish = track->path[2]->transform->gameObject()->GetComponent<BasicFinishSection>();
        ASSERT_NE(finish, nullptr);
        RideTo(15);
        EXPECT_FALSE(finish->completed);
        RideTo(21);  // on the finish
        EXPECT_TRUE(finish->completed);
        EXPECT_EQ(manager->levelNumber(), c.savedLevel + 1);
        EXPECT_EQ(LevelCompletion::levelsWon, won + 1);
        EXPECT_EQ(Zephrin::GetSuccessfulGameCount(), games + 1);
        EXPECT_EQ(MoneyManager::money(), balance);  // a plain finish pays nothing
        ASSERT_NE(manager->currentLevel(), nullptr);
        EXPECT_EQ(manager->currentLevel()->name(), c.next);
        RideTo(22);
        ASSERT_GE(track->count(), 4);
        EXPECT_EQ(NameAt(3), std::string(c.next) + ".start");
        EXPECT_NEAR(track->path[3]->startPosition().z, track->path[2]->endPosition().z, 1e-4f);
        RideTo(29);
        EXPECT_EQ(manager->levelNumber(), c.savedLevel + 1);  // once
    }
}

// A finish whose rail carries a finish line (multipliers X2 from 1 unit, X3 from 2).
const char* kFinishLine = R"({"kind": "template", "name": "{name}", "components": {"AdvancedSection": {}},
    "children": [
        {"name": "Start", "components": {"StartTag": {}}},
        {"name": "End", "transform": {"position": [0, 0, 10]}, "components": {"EndTag": {}}},
        {"name": "Rail", "components": {
            "LineMeshRenderer": {"useMeshCollider": false, "scale": 1.8,
                                 "positions": [{"position": [0, 0, 0]}, {"position": [0, 0, 130]}]},
            "LineMeshRenderRefresher": {}, "RidableLine": {"line": "Rail"}}},
        {"name": "Finish Line", "components": {"FinishLine": {"ridableLine": "Rail",
            "multiplicators": [[1, 2], [2, 3]]}}}]})";
}  // namespace

TEST_F(FinishFlowTest, EachFinishSettlesTheLevelsCoinsItsOwnWay) {
    enum Kind { PLAIN, LINE, LOOT_BOX };
    struct Case {
        const char* name;
        Kind kind;
        int boxOpened;     // coins of the box the spiral opens (0: it misses every box)
        bool bonus;        // the finish of a bonus level
        int balanceAfter;  // from 1000, with 30 coins earned in the level
        int levelMoneyAfter;
    };
    const Case cases[] = {
        {"plain finish: nothing paid, nothing multiplied", PLAIN, 0, false, 1030, 30},
        {"finish line reached at X3: the level's coins count three times", LINE, 0, false, 1090, 0},
        {"loot boxes missed: the level's coins settled once", LOOT_BOX, 0, false, 1030, 0},
        {"loot box of 50 opened: paid on top, all settled once", LOOT_BOX, 50, false, 1080, 0},
        {"bonus level: the multiplier wheel settles, not the finish", LOOT_BOX, 0, true, 1030, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime fresh;
        run = &fresh;
        rider = nullptr;
        Build(c.kind == PLAIN ? Plain("BasicFinishSection") : c.kind == LINE ? kFinishLine : kLootBoxFinish);
        if (c.bonus) {
            RemoteConfigLoader::LevelDesignConfig.BonusLevel = true;
            manager->bonusLevelname = "Procedural";
            manager->offset = 1;
            manager->SetLevelNumber(1);  // the bonus level comes before level 1
            ASSERT_TRUE(manager->isBonusLevel());
            manager->ResetSectionNumber();  // streamed in behind the start section
            menus->ChangeMenu(MenuType::START);
            menus->ChangeMenu(MenuType::GAME);
        }
        MenuType announced = MenuType::UNDEFINED;
        Subscription screens =
            menus->onMenuChange.Subscribe([&](MenuType now, MenuType) { announced = now; });
        MoneyManager::SetMoney(1000);
        money->ResetLevelMoney();
        MoneyManager::SetMoney(1030);
        RideTo(0);
        GameObject* finish = SectionAt(track->count() - 1);
        const float z = track->path.back()->startPosition().z + 1.0f;
        RideTo(z);
        if (c.kind == LINE) {
            auto* line = finish->GetComponentInChildren<FinishLine>();
            DrawKnifePhysics* knife = knifetest::MakeKnife(Vector3(0, 0, z - 0.5f), nullptr, Vector3::zero);
            RideTo(z);
            ASSERT_TRUE(line->ridableLine->Enter(knife));
            line->ridableLine->x_Fixed = 3;  // past both entries, one a frame, still moving
            line->ridableLine->v_Fixed = 5;
            RideTo(z);
            RideTo(z);
            line->ridableLine->x_Fixed = 113;
            RideTo(z);
            ASSERT_TRUE(line->completed);
            EXPECT_EQ(line->multiplicator(), 3);
        } else if (c.kind == LOOT_BOX) {
            auto* boxes = finish->GetComponent<FinishSectionLootBoxes>();
            GameObject* spiral = GameObject::Create("BrokenSpiral");
            spiral->transform()->SetPosition(Vector3(0, 50, 0));
            spiral->AddComponent<Rigidbody>()->SetUseGravity(false);
            boxes->OnStartDigging();
            boxes->OnBreakSpirals({spiral->AddComponent<BrokenSpiral>()});
            if (c.boxOpened) {
                auto* ending = dynamic_cast<LootBoxEnding*>(boxes->endingHolder->ending.get());
                auto* coin = dynamic_cast<LootBoxCoin*>(ending->lootBoxes.at(3).get());
                ASSERT_NE(coin, nullptr);
                coin->money = c.boxOpened;  // whichever row the placer chose
                coin->OpenLootBox();
            }
            Seconds(6.0);
            ASSERT_TRUE(boxes->completed);
            EXPECT_EQ(announced, c.bonus ? MenuType::GAME_WON_BONUS : MenuType::GAME_WON_AB1);  // score is on
        }
        Seconds(0.1);
        EXPECT_EQ(MoneyManager::money(), c.balanceAfter);
        EXPECT_EQ(money->levelMoney(), c.levelMoneyAfter);
    }
}
