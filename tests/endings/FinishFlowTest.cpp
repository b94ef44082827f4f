// The finishes on the main track: completing a level reports it, moves the saved level number
// on, settles the level's coins the way each finish does, and chains the next level onto the same
// track, its start section joining the finish section's end tag. Sections are 10 units long.
#include <gtest/gtest.h>

#include "FinishTrack.h"
#include "game/endings/BasicFinishSection.h"
#include "game/endings/LevelCompletion.h"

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

}  // namespace
