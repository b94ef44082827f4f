// The local ranking: the rank a cumulated score gives through the progression curve, the
// counting animation's durations, the thresholds it celebrates once across runs with their top
// markers, the invented rows around the player, and the player's own row.
#include <gtest/gtest.h>

#include <set>

#include "engine/assets/Assets.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "flow/TempSaves.h"
#include "game/economy/DynamicScroll.h"
#include "game/economy/LeaderboardManager.h"
#include "game/economy/LeaderboardPlayerSlot.h"

using namespace game;
using Tamsor::Utils::DynamicScroll;
using Tamsor::Utils::PlayerSlotData;

TEST(LeaderboardRank, FollowsTheCurveHeldToItsEnds) {
    // 1000 at score 0 falling straight to 1 at 300, and on below 1 past the authored top.
    AnimationCurve curve({Keyframe(0, 1000, -3.33f, -3.33f), Keyframe(300, 1, -3.33f, -3.33f),
                          Keyframe(400, -332, -3.33f, -3.33f)});
    struct Case {
        int score, rank;
    };
    const Case cases[] = {{0, 1000}, {-50, 1000},  // below 0: the curve at 0
                          {300, 1},  {400, 1},     // at and past the top: the curve at the top
                          {1, 997},                // 996.67 rounds up
                          {150, 501}};             // 500.5 rounds up
    for (const Case& c : cases)
        EXPECT_EQ(LeaderboardProgressionData::RankOf(curve, 300, c.score), c.rank) << c.score;

    // The shipped progression: 150 000th at first, first from a million on.
    auto shipped = Assets::Load<LeaderboardProgressionData>("economy/leaderboard/LeaderboardProgression");
    ASSERT_TRUE(shipped);
    EXPECT_EQ(shipped->RankOf(0), 150000);
    EXPECT_EQ(shipped->RankOf(shipped->m_CumulatedScoreToBeOne), 1);
    EXPECT_EQ(shipped->RankOf(2000000000), 1);
    int previous = shipped->RankOf(0);
    for (int s = 1000; s <= 1000000; s += 1000) {
        const int rank = shipped->RankOf(s);
        EXPECT_LE(rank, previous) << s;  // a higher score never ranks worse
        previous = rank;
    }
}

TEST(LeaderboardAnimation, DurationsFollowTheGain) {
    struct Case {
        int past, now;
        float seconds;
    };
    const Case cases[] = {
        {1000, 1100, 1.0f}, {0, 300, 1.5f}, {0, 1000, 3.0f}, {0, 100000, 3.0f}, {50, 50, 1.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(LeaderboardManager::ScoreDuration(c.past, c.now), c.seconds)
            << c.past << " " << c.now;
}

namespace {
struct CelebrationTest : ::testing::Test {
    flowtest::TempSaves saves;
    Runtime rt;
    LeaderboardManager* board = nullptr;
    std::vector<int> celebrated;
    Subscription sub;

    void SetUp() override {
        board = GameObject::Create("Leaderboard")->AddComponent<LeaderboardManager>();
        sub = board->OnRankCelebrated.Subscribe([this](int h) { celebrated.push_back(h); });
    }
    // The counting reaches `to` from `from` in one step.
    void Count(int from, int to) {
        board->m_PastRank = from;
        board->m_NewRank = to;
        board->m_LastRankShowed = from;
        board->m_LastRankCelebrated = Prefs::GetInt(LeaderboardManager::c_LastRankCelebratedKey, 200000);
        board->m_CoefScoreAnimated = 1.0f;
        board->UpdateValues();
    }
};
}  // namespace

TEST_F(CelebrationTest, ThresholdsAreCelebratedInListOrderOnce) {
    board->m_RankToCelebrateList = {1000, 100};
    Count(1500, 50);
    EXPECT_EQ(celebrated, (std::vector<int>{1000, 100}));
    EXPECT_EQ(Prefs::GetInt(LeaderboardManager::c_LastRankCelebratedKey), 100);
    Count(60, 40);  // nothing left below the last one celebrated
    EXPECT_EQ(celebrated.size(), 2u);

    Prefs::DeleteKey(LeaderboardManager::c_LastRankCelebratedKey);
    celebrated.clear();
    board->m_RankToCelebrateList = {100, 1000};  // 1000 is no longer below 100 once 100 is done
    Count(1500, 50);
    EXPECT_EQ(celebrated, std::vector<int>{100});

    board->m_RankToCelebrateList = {};
    Prefs::DeleteKey(LeaderboardManager::c_LastRankCelebratedKey);
    celebrated.clear();
    Count(1500, 50);
    EXPECT_TRUE(celebrated.empty());
}

TEST_F(CelebrationTest, TopMarkersFollowTheFirstCelebrationsInTheTop) {
    board->m_RankToCelebrateList = {2500, 2100, 1};
    Count(3000, 2400);  // a first celebration at rank 2400: the top 5000 only
    EXPECT_EQ(celebrated, std::vector<int>{2500});
    EXPECT_EQ(Prefs::GetInt(LeaderboardManager::c_Top5000Key), 1);
    EXPECT_FALSE(Prefs::HasKey(LeaderboardManager::c_Top2500Key));
    Count(2400, 2000);  // a later one at rank 2000: the top 2500
    EXPECT_EQ(Prefs::GetInt(LeaderboardManager::c_Top2500Key), 1);

    Prefs::DeleteAll();
    Count(3, 1);  // rank 1 never marks the top
    EXPECT_EQ(celebrated.back(), 1);
    EXPECT_FALSE(Prefs::HasKey(LeaderboardManager::c_Top5000Key));
    celebrated.clear();
    Count(1, 1);  // at the top already: nothing counts
    EXPECT_TRUE(celebrated.empty());
}

TEST(LeaderboardRows, InventedPlayersAreTheSameForTheSameSeed) {
    const std::vector<std::string> names = {"Ash", "Birch", "Cedar", "Elm", "Fir", "Hazel", "Larch", "Oak"};
    const std::vector<Color> colors = {Color(1, 0, 0, 1), Color(0, 1, 0, 1)};
    const std::vector<PlayerSlotData> a = DynamicScroll::MakeRows(1500, 1400, names, {}, colors, 7);
    const std::vector<PlayerSlotData> b = DynamicScroll::MakeRows(1500, 1400, names, {}, colors, 7);
    const std::vector<PlayerSlotData> c = DynamicScroll::MakeRows(1500, 1400, names, {}, colors, 8);
    ASSERT_EQ(a.size(), 112u);  // ranks 1394 .. 1505
    EXPECT_EQ(a.front().rank, 1394);
    EXPECT_EQ(a.back().rank, 1505);
    bool differs = false;
    std::set<std::string> used;
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].name, b[i].name);
        differs = differs || a[i].name != c[i].name;
        used.insert(a[i].name);
    }
    EXPECT_TRUE(differs);
    EXPECT_GT(used.size(), 4u);  // spread over the pool
    // The same rank in another showing meets the same player.
    const std::vector<PlayerSlotData> later = DynamicScroll::MakeRows(1450, 1300, names, {}, colors, 7);
    EXPECT_EQ(later[1450 - 1294].name, a[1450 - 1394].name);
    EXPECT_EQ(a[0].color, colors[(1394 / 50) % 2]);

    // Above the first place the rows are blank.
    const std::vector<PlayerSlotData> top = DynamicScroll::MakeRows(10, 3, names, {}, colors, 7);
    ASSERT_EQ(top.size(), 19u);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(top[i].rank <= 0 && top[i].name.empty()) << i;
    EXPECT_EQ(top[4].rank, 1);
    EXPECT_FALSE(top[4].name.empty());
}

TEST(LeaderboardPlayerRow, RankReadsWithAHashUntilItMoves) {
    flowtest::TempSaves saves;
    Runtime rt;
    GameObject* row = RectTransform::CreateObject("You");
    auto child = [&](const char* n) { return RectTransform::CreateObject(n, row->transform()); };
    auto* slot = row->AddComponent<LeaderboardPlayerSlot>();
    slot->m_TextName = child("Name")->AddComponent<Text>();
    slot->m_TextRank = child("Rank")->AddComponent<Text>();
    slot->m_TextScore = child("Score")->AddComponent<Text>();
    slot->m_FondColorized = {child("Band")->AddComponent<Image>(), child("Inner")->AddComponent<Image>()};
    slot->m_ColorList = {Color(1, 0, 0, 1), Color(0, 0, 1, 1)};
    slot->m_FondColorized[1]->SetColor(Color(0, 0, 0, 1));

    slot->Init("YOU", 120, 4000, nullptr);
    EXPECT_EQ(slot->m_TextName->text(), "YOU");
    EXPECT_EQ(slot->m_TextRank->text(), "#120");
    EXPECT_EQ(slot->m_TextScore->text(), "4000");
    EXPECT_EQ(slot->m_FondColorized[0]->color(), Color(1, 0, 0, 1));  // 120 / 50 = band 2, even
    EXPECT_EQ(slot->m_FondColorized[1]->color(), Color::white);
    slot->UpdateMe(4100, 120);
    EXPECT_EQ(slot->m_TextRank->text(), "#120");
    slot->UpdateMe(4200, 99);
    EXPECT_EQ(slot->m_TextRank->text(), "99");
    EXPECT_EQ(slot->m_TextScore->text(), "4200");
    EXPECT_EQ(slot->m_FondColorized[0]->color(), Color(0, 0, 1, 1));  // band 1
}
