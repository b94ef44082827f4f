// The shipped leaderboard panel: a showing counts the player from the old rank to the new one
// while the list of invented players scrolls there on a few recycled rows, the thresholds passed
// are celebrated, and a row reused after a blank one looks like any other.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/assets/Instantiate.h"
#include "engine/storage/Prefs.h"
#include "flow/TempSaves.h"
#include "game/economy/DynamicScroll.h"
#include "game/economy/LeaderboardManager.h"
#include "ui/UiTestScene.h"

using namespace game;
using Tamsor::Utils::DynamicLeaderboardSlot;
using Tamsor::Utils::PlayerSlotData;

namespace {
struct LeaderboardViewTest : ::testing::Test {
    flowtest::TempSaves saves;
    engine::test::UiTestScene scene;
    LeaderboardManager* board = nullptr;

    void SetUp() override {
        GameObject* panel = Instantiate(Assets::Load<Template>("economy/ui/Leaderboard"), scene.root());
        ASSERT_NE(panel, nullptr);
        board = panel->GetComponent<LeaderboardManager>();
        ASSERT_NE(board, nullptr);
        ASSERT_NE(board->m_LeaderBoard.get(), nullptr);
        Frames(1);
    }
    void Frames(int n) { scene.rt.Run(n, 1.0 / 60); }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
};
}  // namespace

TEST_F(LeaderboardViewTest, AShowingCountsThePlayerUpToTheNewRankOnAFewRows) {
    std::vector<int> celebrated;
    Subscription sub = board->OnRankCelebrated.Subscribe([&](int h) { celebrated.push_back(h); });
    board->ShowRanking(200000, 500000, 200000);  // ranks 5000 -> 500
    EXPECT_EQ(board->m_PastRank, 5000);
    EXPECT_EQ(board->m_NewRank, 500);
    EXPECT_FLOAT_EQ(board->m_ScoreDuration, 3.0f);
    EXPECT_GE(board->m_ListDuration, 4.4f);
    EXPECT_LE(board->m_ListDuration, 4.9f);

    Tamsor::Utils::DynamicScroll* list = board->Scroll();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->NbData(), 5000 - 500 + 12);
    EXPECT_EQ(list->data().front().rank, 494);
    LeaderboardPlayerSlot* you = board->m_LeaderBoard->m_PlayerSlot();
    ASSERT_NE(you, nullptr);
    EXPECT_EQ(you->m_TextName->text(), "YOU");
    EXPECT_EQ(you->m_TextRank->text(), "#5000");
    EXPECT_EQ(you->m_TextScore->text(), "200000");
    // The list starts near the old place, at its end (a frame in, it has barely begun to move).
    Frames(1);
    ASSERT_NE(list->list()->GetCentralizedObject(), nullptr);
    EXPECT_GT(list->list()->GetCentralizedObject()->CurrentIndex(), list->NbData() - 150);

    Seconds(1.5);  // counting (from 0.3 s on)
    const int midway = you->m_Rank;
    EXPECT_LT(midway, 5000);
    EXPECT_GT(midway, 500);
    Seconds(board->m_ListDuration);
    EXPECT_EQ(you->m_TextRank->text(), "500");
    EXPECT_EQ(you->m_TextScore->text(), "500000");
    EXPECT_EQ(list->list()->GetCentralizedObject()->CurrentIndex(), 6);  // the new place
    EXPECT_LE(list->list()->objectPool.Count(), 12);                     // a few rows, recycled
    for (DynamicLeaderboardSlot* row : list->list()->Active())
        EXPECT_EQ(row->rank->text(), std::to_string(list->data()[row->CurrentIndex()].rank));

    EXPECT_EQ(celebrated, (std::vector<int>{100000, 50000, 25000, 10000, 5000, 2500, 1000, 500}));
    EXPECT_EQ(Prefs::GetInt(LeaderboardManager::c_LastRankCelebratedKey), 500);
    EXPECT_EQ(Prefs::GetInt(LeaderboardManager::c_Top5000Key), 1);
    EXPECT_EQ(Prefs::GetInt(LeaderboardManager::c_Top2500Key), 1);
    EXPECT_TRUE(board->m_LeaderBoard->m_RankCohortObject->activeSelf());
    EXPECT_EQ(board->m_LeaderBoard->m_TextRankCohort->text(), "500");

    // The next showing starts from a fresh player's row and list; passed thresholds stay passed.
    celebrated.clear();
    board->ShowRanking(500000, 510000, 500000);
    Frames(1);
    EXPECT_EQ(board->m_LeaderBoard->transform()->GetComponentsInChildren<LeaderboardPlayerSlot>().size(), 1u);
    Seconds(6);
    EXPECT_TRUE(celebrated.empty());  // 490 passes no threshold below 500
}

TEST_F(LeaderboardViewTest, ARowReusedAfterABlankOneIsFilledAgain) {
    GameObject* copy = Instantiate(Assets::Load<Template>("economy/ui/LeaderboardRow"), scene.root());
    auto* row = copy->GetComponent<DynamicLeaderboardSlot>();
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->background.get(), nullptr);
    ASSERT_NE(row->flag.get(), nullptr);
    ASSERT_NE(row->rankBackground.get(), nullptr);
    const Color authored = row->background->color();
    auto flags = Assets::Load<FlagPool>("economy/leaderboard/Flags");
    ASSERT_TRUE(flags && !flags->Sprites().empty());

    row->UpdateScrollObject(PlayerSlotData{0, "", nullptr, Color::white}, 0);
    EXPECT_FLOAT_EQ(row->background->color().a, 0.0f);
    EXPECT_EQ(row->name->text(), "");
    row->UpdateScrollObject(PlayerSlotData{3, "BarkBiter", flags->Sprites()[0], Color(1, 0, 0, 1)}, 1);
    EXPECT_EQ(row->background->color(), authored);
    EXPECT_FLOAT_EQ(row->flag->color().a, 1.0f);
    EXPECT_EQ(row->flag->sprite, flags->Sprites()[0]);
    EXPECT_EQ(row->rankBackground->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(row->rank->text(), "3");
    EXPECT_EQ(row->name->text(), "BarkBiter");
    EXPECT_EQ(row->objectName(), "PlayerSlot");
}
