// The difficulty rank: stored, read back through the store, never negative, each write logged.
#include <gtest/gtest.h>

#include "TempSaves.h"
#include "engine/core/Log.h"
#include "game/flow/PlayerData.h"

using namespace game;

TEST(PlayerData, RankIsStoredClampedAtZeroAndLogged) {
    flowtest::TempSaves saves;
    EXPECT_EQ(PlayerData::Rank(), 0);
    engine::LogCapture log;
    PlayerData::SetRank(3);
    PlayerData::SetRank(-2);
    EXPECT_EQ(PlayerData::Rank(), 0);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"3", "0"}));
    engine::Prefs::SetInt(PlayerData::c_RankKey, 5);  // every read goes to the store
    EXPECT_EQ(PlayerData::Rank(), 5);
}
