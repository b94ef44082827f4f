// The shop for real, offline: the catalogue in either layout, buying with coins (refused when
// short), unlocks kept across a relaunch, the full shop's screen, and the end-of-level mini shop
// with its offer of two locked items of one category.
#include <gtest/gtest.h>

#include <set>

#include "engine/assets/Assets.h"
#include "engine/ui/RectTransform.h"
#include "flow/TempSaves.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/economy/MoneyManager.h"
#include "game/flow/MenuManager.h"
#include "game/publisher/AdSimulator.h"
#include "game/publisher/OfflinePublisher.h"
#include "game/publisher/Shop.h"
#include "game/publisher/ShopScreen.h"
#include "game/ui/MiniShop.h"
#include "game/ui/ShopManager.h"
#include "game/ui/ShopValidator.h"

using namespace game;
using namespace Tamsor::Shop;

namespace {
// Drives the shop through a real Runtime with the catalogue assets, without an interface scene
// except where a test builds one. Launch tears the old Runtime down, builds the managers again and
// steps one frame, after which the static Shop answers for the new game. The saves member outlives
// each Runtime, so a second Launch in the same test acts as a relaunch with kept progress. The
// mini shop tests derive from the same fixture, add a hand-built panel with two slots and reach it
// by winning a level, so their offers come from the same catalogue and balance.
struct ShopTest : ::testing::Test {
    flowtest::TempSaves saves;
    std::unique_ptr<Runtime> rt;
    MenuManager* menus = nullptr;
    ShopManager* shop = nullptr;

    void SetUp() override { Launch(ShopManager::AbTests::Shop2Categories); }
    void TearDown() override { rt.reset(); }
    // A fresh game: the managers of the game scene with the shipped catalogue.
    void Launch(ShopManager::AbTests layout) {
        // The old Runtime has to go first: the assignment below builds the new one before it drops
        // the old, so without this reset two would exist at once.
        rt.reset();
        rt = std::make_unique<Runtime>();
        RemoteConfigLoader::ResetRecords();
        OfflinePublisher::Get().Configure(PublisherSettings::Defaults());
        GameObject* managers = GameObject::Create("Managers");
        menus = managers->AddComponent<MenuManager>();
        managers->AddComponent<MoneyManager>();
        shop = managers->AddComponent<ShopManager>();
        // The catalogue, both layouts and the chosen variant are all in place before the first
        // frame runs; the tests expect an initialised shop right after that step.
        shop->items = Assets::Load<ItemsCustom>("shop/items");
        shop->structure1Page = Assets::Load<ShopStructure>("shop/structure_1page");
        shop->structure2Categories = Assets::Load<ShopStructure>("shop/structure_2categories");
        shop->ABTest = layout;
        rt->Step(1.0 / 60);
        menus->ChangeMenu(MenuType::START);
    }
    // Looks an item up by id within one category and gives nullptr when it is not listed there.
    // The pointer belongs to the current launch, so a test that relaunches has to ask again.
    ShopItem* Item(int category, const std::string& id) {
        for (ShopItem* i : Shop::Items(category))
            if (i->configuration().id == id) return i;
        return nullptr;
    }
    // Turns seconds into whole frames at 60 per second. The added 0.5 rounds to the nearest frame,
    // so 5.1 s gives 306 frames even if the product lands just below 306.
    void Seconds(double s) { rt->Run(static_cast<int>(s * 60 + 0.5)); }
};
}  // namespace

// Nothing has been bought or chosen yet, so this pins the defaults of a new player: the front item
// of each list is the one selected, and the first item of category 0 is already unlocked.
TEST_F(ShopTest, LayoutsListTheCatalogueAndStartWithTheFirstItemOfEachCategoryWorn) {
    ASSERT_TRUE(Shop::IsInit());
    ASSERT_EQ(Shop::CategoryCount(), 2);
    std::vector<std::string> bark, wood;
    for (ShopItem* i : Shop::Items(0))
        bark.push_back(i->configuration().id);
    for (ShopItem* i : Shop::Items(1))
        wood.push_back(i->configuration().id);
    EXPECT_EQ(bark.front(), "bark_oak");
    EXPECT_EQ(wood.front(), "wood_pine");
    EXPECT_EQ(bark.back(), "frost");  // tagged both: listed in both
    EXPECT_EQ(wood.back(), "frost");
    EXPECT_EQ(Shop::GetSelectedItem(0)->configuration().id, "bark_oak");
    EXPECT_TRUE(Shop::GetSelectedItem(0)->IsUnlocked());
    EXPECT_EQ(Shop::GetSelectedItem(1)->configuration().id, "wood_pine");
    EXPECT_EQ(Shop::GetSelectedItem(0)->configuration().material->name(), "mat_bark_oak");

    // The same catalogue in the other layout needs a new launch, because the variant is set before
    // the first frame.
    Launch(ShopManager::AbTests::Shop1Page);
    ASSERT_EQ(Shop::CategoryCount(), 1);
    // On one page the list is as long as the catalogue, so an item tagged for both categories
    // counts once here although the other layout lists it twice.
    EXPECT_EQ(Shop::Items(0).size(), shop->items->items.size());
}

TEST_F(ShopTest, BuyingTakesThePriceOnlyWhenTheBalanceCoversItAndTheUnlockSurvivesARelaunch) {
    ShopItem* birch = Item(0, "bark_birch");
    ASSERT_NE(birch, nullptr);
    // The price is asked of the page and not of the item, which is why it moves with the number of
    // items owned on that page.
    const double price = Shop::GetPage(birch)->GetPaymentValue();
    EXPECT_EQ(price, 750);  // 250, and 250 for each of the oak and the pine owned on that page
    // Declared before the subscription, so the vector is still alive when the subscription that
    // writes to it by reference is destroyed.
    std::vector<std::pair<ShopItem*, bool>> selections;
    auto sub = Shop::selectionChanged.Subscribe([&](ShopItem* i, bool s) { selections.push_back({i, s}); });

    // One coin below the price of 750. A refused purchase must leave balance, lock and selection
    // as they were, and send no selection event.
    MoneyManager::SetMoney(749);
    EXPECT_FALSE(Shop::BuyWithCoins(birch));
    EXPECT_EQ(MoneyManager::money(), 749);
    EXPECT_FALSE(birch->IsUnlocked());
    EXPECT_TRUE(selections.empty());

    // Covers the price with a remainder, so a balance of 800 - 750 = 50 shows that the full price
    // was taken once.
    MoneyManager::SetMoney(800);
    EXPECT_TRUE(Shop::BuyWithCoins(birch));
    EXPECT_EQ(MoneyManager::money(), 50);
    EXPECT_TRUE(birch->IsUnlocked());
    EXPECT_EQ(Shop::GetSelectedItem(0), birch);
    ASSERT_FALSE(selections.empty());
    // Only the last event is compared, which leaves room for earlier ones, such as a deselection
    // of the item worn before.
    EXPECT_EQ(selections.back(), std::make_pair(birch, true));
    EXPECT_EQ(Shop::GetPage(birch)->GetPaymentValue(), 1000);  // one more owned on the page
    EXPECT_FALSE(Shop::BuyWithCoins(birch));                   // owned: nothing to buy

    // Same saves, new Runtime: whatever holds from here on was read back from storage. The item is
    // looked up again instead of reusing the pointer from before the relaunch.
    Launch(ShopManager::AbTests::Shop2Categories);
    ShopItem* again = Item(0, "bark_birch");
    EXPECT_TRUE(again->IsUnlocked());
    EXPECT_EQ(Shop::GetSelectedItem(0), again);
    // Owning and wearing are stored apart: the oak stays unlocked after the birch has replaced it.
    EXPECT_TRUE(Item(0, "bark_oak")->IsUnlocked());
    EXPECT_FALSE(Item(0, "bark_oak")->IsUsed);
    EXPECT_EQ(MoneyManager::money(), 50);
}

// The starting balance of 300 is chosen to be too small for a coin item at 750, while a video item
// stays available, so both kinds of cell can be checked on one screen.
TEST_F(ShopTest, FullShopScreenBuysWithCoinsOrAVideoAndSwitchesTheGameScreens) {
    MoneyManager::SetMoney(300);
    // Collects the index of each category shown. Opening on category 1 and then pressing tab 0
    // must give exactly 1, 0, without a repeated event.
    std::vector<int> shown;
    auto sub = Shop::categoryChanged.Subscribe([&](const Category* c, int) { shown.push_back(c->index); });
    Shop::Show(Shop::GetCategory(1));
    EXPECT_EQ(menus->currentMenu(), MenuType::SHOP);
    ShopScreen* screen = ShopScreen::Find();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->category(), 1);
    screen->tab(0)->Press();
    EXPECT_EQ(shown, (std::vector<int>{1, 0}));
    rt->Step(1.0 / 60);
    EXPECT_EQ(screen->balance()->text(), "300");

    // Finds a cell among those of the category on screen, so tab 0 has to be open before the bark
    // items are asked for. An id that is not there gives an empty Cell, not an error.
    auto cell = [&](const std::string& id) {
        for (const ShopScreen::Cell& c : screen->cells())
            if (c.item->configuration().id == id) return c;
        return ShopScreen::Cell{};
    };
    EXPECT_EQ(cell("bark_birch").label->text(), "750");
    EXPECT_FALSE(cell("bark_birch").action->interactable());  // 300 do not cover 750
    EXPECT_TRUE(cell("bark_oak").check->activeSelf());

    // A copy taken before the press, so the test does not depend on the screen's own list of cells
    // while the purchase goes through.
    ShopScreen::Cell moss = cell("bark_moss");  // a video page
    ASSERT_TRUE(moss.action->interactable());
    moss.action->Press();
    // The video has to run long enough to count as watched before it is closed; only then does the
    // reward unlock the item.
    Seconds(5.1);
    AdSimulator::Get().CloseRewardedVideo();
    rt->Step(1.0 / 60);
    EXPECT_TRUE(Item(0, "bark_moss")->IsUnlocked());
    EXPECT_EQ(Shop::GetSelectedItem(0)->configuration().id, "bark_moss");
    // An item paid for with a video costs no coins, so the balance is still the 300 from the
    // start.
    EXPECT_EQ(MoneyManager::money(), 300);

    // Leaving the shop goes back to the menu that was current when it opened, here START.
    screen->backButton()->Press();
    EXPECT_EQ(menus->currentMenu(), MenuType::START);
    EXPECT_FALSE(ShopScreen::IsOpen());
}

TEST_F(ShopTest, MiniShopNeverOffersAnUnlockedItem) {
    std::set<std::string> offered;
    // The draw is random, so the rules are checked over many rounds: two different items, one
    // shared category, both locked.
    for (int round = 0; round < 60; ++round) {
        ShopValidator::ResetItems();
        ASSERT_TRUE(ShopValidator::IsValid());
        const auto& offer = ShopValidator::Items();
        ASSERT_EQ(offer.size(), 2u);
        EXPECT_NE(offer[0], offer[1]);
        EXPECT_EQ(offer[0]->categoryIndex(), offer[1]->categoryIndex());
        for (ShopItem* i : offer) {
            EXPECT_FALSE(i->IsUnlocked()) << i->configuration().id;
            offered.insert(i->configuration().id);
        }
        // Hits rounds 9, 19 and so on up to 59, so six items become owned along the way and the
        // later rounds draw from a shrinking stock.
        if (round % 10 == 9) Shop::UnlockItem(offer[0], false, false);  // owned now: never offered again
    }
    for (int c = 0; c < 2; ++c)
        for (ShopItem* i : Shop::Items(c))
            if (i->IsUnlocked()) {
                // A fresh draw before the loop and another in its increment, so each of the 20
                // rounds looks at a new offer. Ids are compared, which would catch a repeat even
                // if two ShopItem objects shared an id.
                ShopValidator::ResetItems();
                for (int round = 0; round < 20; ++round, ShopValidator::ResetItems())
                    for (ShopItem* o : ShopValidator::Items())
                        EXPECT_NE(o->configuration().id, i->configuration().id);
            }
    EXPECT_GT(offered.size(), 6u);  // the draws do vary

    // With the whole catalogue owned no pair can be formed, and the validator must report both an
    // invalid and an empty offer instead of keeping the last one.
    for (int c = 0; c < 2; ++c)
        for (ShopItem* i : Shop::Items(c))
            Shop::UnlockItem(i, false, false);
    ShopValidator::ResetItems();
    EXPECT_FALSE(ShopValidator::IsValid());
    EXPECT_TRUE(ShopValidator::isEmpty());
}

namespace {
// The mini shop of the shop variant of the won screen, with two offer slots.
struct MiniShopTest : ShopTest {
    MiniShop* mini = nullptr;
    // Plain pointers to the parts of one offer, kept so the tests can read each widget directly.
    // The crossed text sits below the placeholder, which in turn sits below the free button.
    struct Slot {
        MiniShopItem* item;
        UI::MiniShopPaymentButton* pay;
        UI::MiniShopRewardButton* reward;
        Text* cost;
        Text* freeText;
        Text* crossed;
        GameObject* placeholder;
        Image* check;
    };
    // Filled in the same order as miniShopItems, so slots[i] shows entry i of the validator's
    // offer.
    std::vector<Slot> slots;

    // The base SetUp has to come first because it creates the Runtime in which the panel's objects
    // are made.
    void SetUp() override {
        ShopTest::SetUp();
        GameObject* panel = RectTransform::CreateObject("Mini Shop");
        panel->AddComponent<CanvasGroup>();
        mini = panel->AddComponent<MiniShop>();
        mini->middleText = RectTransform::CreateObject("Or", panel->transform())->AddComponent<Text>();
        for (int i = 0; i < 2; ++i) {
            GameObject* o = RectTransform::CreateObject("Offer", panel->transform());
            Slot s;
            s.item = o->AddComponent<MiniShopItem>();
            s.item->text = RectTransform::CreateObject("Line", o->transform())->AddComponent<Text>();
            s.item->icon = RectTransform::CreateObject("Icon", o->transform())->AddComponent<Image>();
            s.check = RectTransform::CreateObject("Check", o->transform())->AddComponent<Image>();
            s.item->checkMark = s.check;
            GameObject* pay = RectTransform::CreateObject("Pay", o->transform());
            s.pay = pay->AddComponent<UI::MiniShopPaymentButton>();
            s.pay->button = pay->AddComponent<Button>();
            s.cost = RectTransform::CreateObject("Cost", pay->transform())->AddComponent<Text>();
            s.pay->cost = s.cost;
            GameObject* reward = RectTransform::CreateObject("Free", o->transform());
            s.reward = reward->AddComponent<UI::MiniShopRewardButton>();
            s.reward->button = reward->AddComponent<Button>();
            s.freeText = RectTransform::CreateObject("Text", reward->transform())->AddComponent<Text>();
            s.reward->text = s.freeText;
            s.placeholder = RectTransform::CreateObject("Crossed", reward->transform());
            s.reward->paymentPlaceholderTrs = s.placeholder->transform();
            s.crossed = RectTransform::CreateObject("Cost", s.placeholder->transform())->AddComponent<Text>();
            s.reward->cost = s.crossed;
            s.item->paymentButton = s.pay;
            s.item->rewardButton = s.reward;
            mini->miniShopItems.push_back(s.item);
            slots.push_back(s);
        }
        // Runs one frame once all references between the widgets are wired, before any test
        // changes the menu.
        rt->Step(1.0 / 60);
        OfflinePublisher::Get().state().successfulGames = 7;  // 7 % 2 = 1 and more than 5 games
    }
    // Plays a level through to the won screen. The manager may swap the requested GAME_WON for the
    // shop variant, which is what the tests below find as current menu.
    void Win() {
        menus->ChangeMenu(MenuType::GAME);
        menus->ChangeMenu(MenuType::GAME_WON);
    }
};
}  // namespace

TEST_F(MiniShopTest, OffersTwoLockedItemsForCoinsOrAVideoWhenShort) {
    MoneyManager::SetMoney(300);
    Win();
    ASSERT_EQ(menus->currentMenu(), MenuType::GAME_WON_AB_SHOP);
    const auto& offer = ShopValidator::Items();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Slot& s = slots[i];
        EXPECT_EQ(s.item->currentItem, offer[i]);
        EXPECT_FALSE(s.check->gameObject()->activeSelf());
        EXPECT_FALSE(s.item->text->text().empty());
        // The page decides how an item is paid for. The draw is random, so a run may meet coin
        // items, video items or one of each, and both branches have to hold.
        ShopPage* page = Shop::GetPage(offer[i]);
        if (page->payment().usePayment) {
            ASSERT_TRUE(s.pay->gameObject()->activeSelf());
            // The same price appears in two forms: shortened on the pay button, and as a plain
            // whole number on the crossed-out label of the free button.
            EXPECT_EQ(s.cost->text(), UI::MiniShopPaymentButton::ShortNumber(page->GetPaymentValue()));
            EXPECT_FALSE(s.pay->button->interactable());        // 300 cover no price of the catalogue
            ASSERT_TRUE(s.reward->gameObject()->activeSelf());  // the free alternative
            EXPECT_TRUE(s.placeholder->activeSelf());
            EXPECT_EQ(s.crossed->text(), std::to_string(static_cast<int>(page->GetPaymentValue())));
        } else {
            // A video item has no coin price, so there is neither a pay button nor a price to
            // cross out.
            EXPECT_FALSE(s.pay->gameObject()->activeSelf());
            EXPECT_FALSE(s.placeholder->activeSelf());
        }
        EXPECT_EQ(s.freeText->text(), "Free!");
    }
    EXPECT_NE(slots[0].item->text->text(), slots[1].item->text->text());  // two different catch lines
}

TEST_F(MiniShopTest, PayingUnlocksAndWearsTheItemAndAShortBalanceBuysNothing) {
    Win();
    // Takes a slot whose pay button is showing; if both qualify, the last one is used. Two video
    // items leave nothing to pay for, so the test is skipped and not failed.
    const Slot* paid = nullptr;
    for (const Slot& s : slots)
        if (s.pay->gameObject()->activeSelf()) paid = &s;
    if (!paid) GTEST_SKIP() << "the draw offered two video items";
    ShopItem* item = paid->item->currentItem;
    const double price = Shop::GetPage(item)->GetPaymentValue();
    MoneyManager::SetMoney(static_cast<int>(price) - 1);
    paid->pay->Pay();  // pressed in code although the button is off: nothing is bought
    EXPECT_FALSE(item->IsUnlocked());
    EXPECT_EQ(MoneyManager::money(), static_cast<int>(price) - 1);

    // Ten more than the price, so a balance of exactly 10 afterwards proves a single charge of the
    // full amount. Paying also makes the item the worn one of its category.
    MoneyManager::SetMoney(static_cast<int>(price) + 10);
    paid->pay->Pay();
    EXPECT_TRUE(item->IsUnlocked());
    EXPECT_EQ(Shop::GetSelectedItem(item->categoryIndex()), item);
    EXPECT_EQ(MoneyManager::money(), 10);
}

TEST_F(MiniShopTest, BoughtInTheFullShopOnlyThatItemIsShownOnReturnAndTheOfferIsRedrawnLater) {
    // Enough for any coin item the draw may offer, so the purchase below cannot fail for lack of
    // money.
    MoneyManager::SetMoney(100000);
    Win();
    ShopItem* first = slots[0].item->currentItem;
    ShopItem* second = slots[1].item->currentItem;
    Shop::Show(nullptr);
    ASSERT_EQ(menus->currentMenu(), MenuType::SHOP);
    // A coin item is bought the normal way; a video item is unlocked directly, so the test needs
    // no advert to get the same owned state.
    const bool coins = Shop::GetPage(first)->payment().usePayment;
    if (coins) {
        ASSERT_TRUE(Shop::BuyWithCoins(first));
    } else {
        Shop::UnlockItem(first, true, true);
    }
    // Closing the shop returns to the won screen and must not draw again, or the bought item could
    // not be shown as bought.
    Shop::Hide();
    ASSERT_EQ(menus->currentMenu(), MenuType::GAME_WON_AB_SHOP);
    EXPECT_EQ(slots[0].item->currentItem, first);  // the same offer
    EXPECT_EQ(slots[1].item->currentItem, second);
    EXPECT_TRUE(slots[0].item->gameObject()->activeSelf());
    EXPECT_TRUE(slots[0].check->gameObject()->activeSelf());
    // What remains is a plain confirmation: the bought item with its check mark, no buttons, no
    // second offer, no text between the two, and a panel that takes no input.
    EXPECT_FALSE(slots[0].pay->gameObject()->activeSelf());
    EXPECT_FALSE(slots[0].reward->gameObject()->activeSelf());
    EXPECT_FALSE(slots[1].item->gameObject()->activeSelf());
    EXPECT_FALSE(mini->GetComponent<CanvasGroup>()->interactable);
    EXPECT_FALSE(mini->middleText->gameObject()->activeSelf());

    // Going on to the next level draws a new offer. The bought item is unlocked by now, so it
    // cannot be part of it.
    menus->ChangeMenu(MenuType::GAME);  // on to the next level
    for (ShopItem* i : ShopValidator::Items())
        EXPECT_NE(i, first);
}
