// The coin balance: persisted, announced on every write, shown by the counter with a pulse,
// spent only when it covers the price; the level baseline and its multiplication at the end of a
// level; and the bonus screen's multiplier wheel with its rewarded video.
#include <gtest/gtest.h>

#include "engine/assets/TemplateIO.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/TempSaves.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/economy/GamifiedRvMutiplier.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/MoneyText.h"
#include "game/flow/MenuManager.h"
#include "game/publisher/AdSimulator.h"
#include "game/publisher/OfflinePublisher.h"
#include "game/util/ObjectPool.h"

using namespace game;

namespace {
// Each test gets its own save folder, a runtime and one object carrying the menu flow and the
// balance. Members are destroyed in reverse order, so the subscription goes before the vector its
// callback fills, and the runtime before the save folder.
struct MoneyTest : ::testing::Test {
    flowtest::TempSaves saves;
    Runtime rt;
    MenuManager* menus = nullptr;
    MoneyManager* money = nullptr;
    std::vector<std::pair<int, int>> changes;
    // Subscribed while the fixture is constructed, before SetUp creates the managers, so each
    // write a test makes is recorded as (change, balance after it).
    Subscription sub = MoneyManager::OnMoneyCollected.Subscribe([this](int change, int balance) {
        changes.push_back({change, balance});
    });

    void SetUp() override {
        // The configuration records are static and outlive a test, so they are put back before the
        // managers are created.
        RemoteConfigLoader::ResetRecords();
        GameObject* managers = GameObject::Create("Managers");
        menus = managers->AddComponent<MenuManager>();
        money = managers->AddComponent<MoneyManager>();
        rt.Step(1.0 / 60);
    }
    // Adding 0.5 rounds to the nearest frame instead of cutting down: 0.25 s is 15 frames and 1.1
    // s is 66, even if the product lands just under.
    void Seconds(double s) { rt.Run(static_cast<int>(s * 60 + 0.5)); }
};
}  // namespace

TEST_F(MoneyTest, BalanceIsPersistedAndEveryWriteIsAnnounced) {
    EXPECT_EQ(MoneyManager::money(), 0);  // absent means 0
    MoneyManager::SetMoney(250);
    EXPECT_TRUE(MoneyManager::TrySpend(100));
    // The balance is 150 here, so 151 is exactly one coin short.
    EXPECT_FALSE(MoneyManager::TrySpend(151));  // short: refused, nothing announced
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{250, 250}, {-100, 150}}));
    ASSERT_TRUE(Prefs::Save());

    // Another folder has no balance and reads 0, which shows that the 150 read after switching
    // back comes from the saves and not from a value kept in memory.
    Prefs::SetSaveDirectory(saves.dir.string() + "/elsewhere");
    EXPECT_EQ(MoneyManager::money(), 0);
    Prefs::SetSaveDirectory(saves.dir.string());  // the same saves, opened again
    EXPECT_EQ(MoneyManager::money(), 150);
}

TEST_F(MoneyTest, CounterShowsTheStoredBalanceAndPulsesOnEachChange) {
    MoneyManager::SetMoney(12345);  // before the counter exists: only stored
    GameObject* bar = RectTransform::CreateObject("Top Bar");
    GameObject* label = RectTransform::CreateObject("Money", bar->transform());
    Text* text = label->AddComponent<Text>();
    // No frame runs between adding the counter and the checks, so it has to find its Text and
    // write the stored balance while being added. The Text must therefore be on the object first.
    MoneyText* counter = label->AddComponent<MoneyText>();
    EXPECT_EQ(MoneyText::instance, counter);
    EXPECT_EQ(counter->parent(), bar->transform());
    EXPECT_EQ(text->text(), "12 345 <sprite=0>");

    EXPECT_TRUE(MoneyManager::TrySpend(345));
    // The text is already new in the same call as the spending; only the pulse needs frames.
    EXPECT_EQ(text->text(), "12 000 <sprite=0>");
    rt.Run(3);  // 0.05 s up
    EXPECT_NEAR(label->transform()->localScale().x, 1.3f, 0.01f);
    // Fifteen more frames, 0.25 s, bring the scale back down to 1.
    rt.Run(15);
    EXPECT_NEAR(label->transform()->localScale().x, 1.0f, 1e-3f);
    EXPECT_EQ(MoneyText::Format(1000000), "1 000 000 <sprite=0>");
    EXPECT_EQ(MoneyText::Format(7), "7 <sprite=0>");
}

TEST_F(MoneyTest, LevelMoneyIsMultipliedAtTheEndOfTheLevel) {
    struct Case {
        int levelMoney, multiplier, balanceAfter;
    };
    // Start with 1000 coins; the level adds levelMoney (negative: coins spent in the level).
    const Case cases[] = {{120, 5, 1600}, {120, 1, 1120}, {120, 0, 1120}, {-30, 3, 910}, {0, 4, 1000}};
    // The balance ends at 1000 + levelMoney x multiplier: 120 x5 gives 1600, and -30 x3 gives 910,
    // so a loss is multiplied too. A multiplier of 0 does not take the coins away: 120 x0 stays at
    // 1120.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.levelMoney) + " x" + std::to_string(c.multiplier));
        // The 1000 must be stored before entering GAME, because the balance at that moment becomes
        // the baseline that levelMoney() is measured from.
        MoneyManager::SetMoney(1000);
        menus->ChangeMenu(MenuType::START);
        menus->ChangeMenu(MenuType::GAME);  // a new baseline
        MoneyManager::SetMoney(1000 + c.levelMoney);
        EXPECT_EQ(money->levelMoney(), c.levelMoney);
        money->RecoverLevelMoney(c.multiplier, 0.2f);
        // The delay of 0.2 s is 12 frames; checking after 11 and again after 13 leaves a frame of
        // tolerance on either side.
        rt.Run(11);
        EXPECT_EQ(MoneyManager::money(), 1000 + c.levelMoney);  // not before the delay
        rt.Run(2);
        EXPECT_EQ(MoneyManager::money(), c.balanceAfter);
        // Once paid, the level money reads 0, so the same coins are not there to be multiplied
        // again. The x0 case is left out of this check.
        if (c.multiplier >= 1) {
            EXPECT_EQ(money->levelMoney(), 0);
        }
        menus->ChangeMenu(MenuType::GAME_OVER);
    }
}

namespace {
// Builds the bonus won screen by hand on top of the money fixture, with a level that earned 120
// coins already in the balance.
struct WheelTest : MoneyTest {
    GamifiedRvMutiplier* wheel = nullptr;
    std::vector<CanvasGroup*> labels;
    Button* video = nullptr;
    Button* skip = nullptr;
    Text* videoAmount = nullptr;
    Text* skipAmount = nullptr;
    GameObject* loading = nullptr;

    void SetUp() override {
        // The base set-up comes first, since the menus it creates are used further down.
        MoneyTest::SetUp();
        // The publisher is a single shared object, so each test starts it again from the default
        // settings.
        OfflinePublisher::Get().Configure(PublisherSettings::Defaults());
        GameObject* screen = RectTransform::CreateObject("Bonus Won");
        wheel = screen->AddComponent<GamifiedRvMutiplier>();
        wheel->arrow = static_cast<RectTransform*>(
            RectTransform::CreateObject("Arrow", screen->transform())->transform());
        for (int i = 0; i < 7; ++i)
            labels.push_back(
                RectTransform::CreateObject("Label", screen->transform())->AddComponent<CanvasGroup>());
        // Labels are kept left to right, so their index can serve as the expected lit label. The
        // digits in the field names are not the multipliers paid: multiplierX3R lights for x4,
        // multiplierX2R for x3 and multiplierX1R for x2.
        wheel->multiplierX1L = labels[0];
        wheel->multiplierX2L = labels[1];
        wheel->multiplierX3L = labels[2];
        wheel->multiplierX5M = labels[3];
        wheel->multiplierX3R = labels[4];
        wheel->multiplierX2R = labels[5];
        wheel->multiplierX1R = labels[6];
        // Returns the button and hands its amount text back through the reference parameter.
        auto button = [&](const char* name, Text*& amount) {
            GameObject* b = RectTransform::CreateObject(name, screen->transform());
            amount = RectTransform::CreateObject("Amount", b->transform())->AddComponent<Text>();
            return b->AddComponent<Button>();
        };
        video = button("Video", videoAmount);
        skip = button("Skip", skipAmount);
        wheel->rvButton = video;
        wheel->rvMoneyText = videoAmount;
        wheel->skipButton = skip;
        wheel->skipMoneyText = skipAmount;
        loading = RectTransform::CreateObject("Spinner", video->transform());
        wheel->rvLoading = loading;
        wheel->frequence = 0.0f;  // the arrow rests in the middle: x5
        rt.Step(1.0 / 60);
        // A bonus level earned 120 coins over 1000.
        MoneyManager::SetMoney(1000);
        menus->ChangeMenu(MenuType::START);
        menus->ChangeMenu(MenuType::GAME);
        MoneyManager::SetMoney(1120);
        // The change is announced directly, new menu first and the one left second, so the wheel
        // sees a bonus level being won without the flow having to play one.
        menus->onMenuChange.Invoke(MenuType::GAME_WON_BONUS, MenuType::GAME_BONUS);
        rt.Step(1.0 / 60);
    }
};
}  // namespace

TEST_F(WheelTest, ZonesAndLabelsFollowTheArrow) {
    wheel->range1 = 10;
    wheel->range2 = 25;
    wheel->range3 = 42;
    struct Case {
        float angle;
        int multiplier;
        int lit;  // label index, left to right
    };
    // The zone depends on the size of the angle and a limit belongs to the zone outside it: 9.9 is
    // x5 but 10 is x4, 41 is x3 but 42 is x2. The sign only picks the side whose label lights.
    const Case cases[] = {{0, 5, 3},  {-9.9f, 5, 3}, {10, 4, 4}, {-24, 4, 2},
                          {30, 3, 5}, {-41, 3, 1},   {42, 2, 6}, {-60, 2, 0}};
    wheel->amplitude = 1.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(wheel->MultiplierFor(c.angle), c.multiplier);
        // A quarter swing at frequency 1/4 from t = 0 reaches amplitude x sin(pi/2) = the angle.
        wheel->amplitude = c.angle;
        wheel->frequence = 0.25f;
        // One frame short of 1, because the step adds the missing 1/60 before the angle is worked
        // out.
        wheel->t = 1.0f - 1.0f / 60;
        rt.Step(1.0 / 60);
        EXPECT_NEAR(wheel->angle, c.angle, 1e-3f);
        EXPECT_EQ(wheel->multiplicator, c.multiplier);
        for (int i = 0; i < 7; ++i)
            EXPECT_FLOAT_EQ(labels[i]->alpha, i == c.lit ? 1.0f : 0.4f) << i;
        EXPECT_EQ(videoAmount->text(), std::to_string(120 * c.multiplier));
        // Euler angles read back from 0 to 360, so -24 is expected as 336.
        EXPECT_NEAR(wheel->arrow->localEulerAngles().z, c.angle < 0 ? c.angle + 360 : c.angle, 1e-2f);
    }
    EXPECT_EQ(skipAmount->text(), "120");
}

TEST_F(WheelTest, WatchedVideoPaysTheMultipliedLevelMoney) {
    ASSERT_TRUE(wheel->isPlaying);
    ASSERT_TRUE(video->interactable());
    EXPECT_EQ(GamifiedRvMutiplier::VideoBurstCount(120 * 5), 24);
    wheel->ShowRewardedVideo();
    EXPECT_FALSE(wheel->isPlaying);
    rt.Step(1.0 / 60);
    EXPECT_FALSE(video->interactable());  // the video runs: none can be loaded
    // Long enough for the video to count as watched; closed after 1 s, as in the next test, it
    // pays nothing.
    Seconds(5.1);
    AdSimulator::Get().CloseRewardedVideo();
    rt.Step(1.0 / 60);  // the result arrives
    EXPECT_FALSE(wheel->isPlaying);
    EXPECT_FALSE(skip->interactable());
    EXPECT_FALSE(loading->activeSelf());
    // The balance is read a little later because the payment may come with a delay, as in
    // RecoverLevelMoney.
    Seconds(0.25);
    EXPECT_EQ(MoneyManager::money(), 1600);  // the 120 were in the balance already: +480
    EXPECT_EQ(money->levelMoney(), 0);
}

TEST_F(WheelTest, VideoClosedEarlyLeavesTheArrowSwingingAndSkipKeepsTheLevelMoney) {
    wheel->ShowRewardedVideo();
    Seconds(1);
    AdSimulator::Get().CloseRewardedVideo();
    rt.Step(1.0 / 60);
    EXPECT_TRUE(wheel->isPlaying);
    EXPECT_EQ(MoneyManager::money(), 1120);
    EXPECT_FALSE(video->interactable());  // reloading
    EXPECT_TRUE(loading->activeSelf());
    // Right after closing no video is ready; within this time the next one has loaded.
    Seconds(1.1);
    EXPECT_TRUE(video->interactable());  // the loaded report turns it back on
    EXPECT_FALSE(loading->activeSelf());

    EXPECT_EQ(GamifiedRvMutiplier::SkipBurstCount(120), 6);
    wheel->Skip();
    Seconds(0.5);
    EXPECT_EQ(MoneyManager::money(), 1120);
    // Skipping settles the level at x1: the balance stays at 1120, but the level money is used up.
    EXPECT_EQ(money->levelMoney(), 0);
    EXPECT_FALSE(skip->interactable());
    EXPECT_FALSE(video->interactable());
    EXPECT_TRUE(wheel->isPlaying);  // skipping leaves it swinging until the screen changes
    menus->ChangeMenu(MenuType::START);
    EXPECT_FALSE(wheel->isPlaying);
}

TEST(CoinBursts, AreCappedAndRoundHalvesToEven) {
    struct Case {
        int amount, video, skip;
    };
    // The video gives a coin per 25 up to 200, skipping a coin per 20 up to 50. So 12 gives 0.48
    // and 0.6, rounded to 0 and 1, and 30 skipped gives 1.5, rounded to the even 2. A negative
    // amount gives none.
    const Case cases[] = {{0, 0, 0},        {600, 24, 30}, {1000, 40, 50}, {5000, 200, 50},
                          {20000, 200, 50}, {-50, 0, 0},   {12, 0, 1},     {30, 1, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(GamifiedRvMutiplier::VideoBurstCount(c.amount), c.video) << c.amount;
        EXPECT_EQ(GamifiedRvMutiplier::SkipBurstCount(c.amount), c.skip) << c.amount;
    }
}

TEST_F(MoneyTest, CoinBurstTakesItsCoinsFromThePoolAndHandsThemBack) {
    auto coin = LoadTemplateFromText(R"({"kind": "template", "name": "Coin"})", "assets/test/CoinModel.json");
    // The pool counts its free coins under this name, not under the one in the template text.
    coin->SetName("CoinModel");
    ObjectPool* pool = GameObject::Create("Pool")->AddComponent<ObjectPool>();
    // Two coins are made in advance and the pool may grow, so the burst of three below needs one
    // more than it holds.
    pool->itemsToPool = {{coin, 2, true}};
    rt.Step(1.0 / 60);

    money->CoinAnimation(5);  // no knife: nothing flies
    EXPECT_EQ(pool->FreeCount("CoinModel"), 2);
    money->CoinAnimation(3, Vector3(1, 2, 3), 15.0f);
    EXPECT_EQ(pool->FreeCount("CoinModel"), 0);
    // The list keeps the coins that are out as well, including the third one made on demand.
    ASSERT_EQ(pool->pooledObjects.size(), 3u);
    for (auto& c : pool->pooledObjects) {
        EXPECT_TRUE(c->activeSelf());
        EXPECT_EQ(c->transform()->position(), Vector3(1, 2, 3));
    }
    Seconds(1.1);
    // All three are free again: the extra coin stays in the pool instead of being destroyed.
    EXPECT_EQ(pool->FreeCount("CoinModel"), 3);
}
