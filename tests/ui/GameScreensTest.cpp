// The shipped screens in the shipped game scene: every screen the menu state machine can show
// brings up its own interface elements and only those, and a player's taps, through the same
// pointer path a finger takes, go from the title to the shop, buy a skin, come back, play, lose
// and restart with the balance right at every step.
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiInput.h"
#include "flow/TempSaves.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/economy/MoneyManager.h"
#include "game/flow/GameBoot.h"
#include "game/flow/LevelKnife.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MenuManager.h"
#include "game/publisher/Shop.h"
#include "game/publisher/ShopScreen.h"
#include "game/ui/MenuElement.h"
#include "publisher/PublisherFixture.h"

using namespace game;

namespace {
struct GameScreensTest : PublisherFixture {
    flowtest::TempSaves saves;
    std::unique_ptr<engine::Runtime> run;
    std::shared_ptr<engine::ScriptedInput> script = std::make_shared<engine::ScriptedInput>();

    void SetUp() override {
        PublisherFixture::SetUp();
        RemoteConfigLoader::ResetRecords();
    }
    void TearDown() override {
        engine::Input::UseScript(nullptr);
        run.reset();
        RemoteConfigLoader::ResetRecords();
        PublisherFixture::TearDown();
    }
    // The game from its shipped scenes at a saved level and balance, up to a title screen whose
    // start section has arrived.
    void Boot(int level, int money) {
        run = std::make_unique<engine::Runtime>();
        Configure(Settings());
        OfflinePublisher::Get().AnswerConsent(true);
        Prefs::SetInt("levelNumber", level);
        Prefs::SetInt("money", money);
        engine::Input::UseScript(script);
        ASSERT_TRUE(StartGame());
        WaitFor([] {
            return MenuManager::instance && MenuManager::instance->currentMenu() == MenuType::START &&
                   LevelKnife::Main() && LevelKnife::Main()->readyToJump();
        });
        Seconds(1.5);  // the title's elements have come in
    }
    void WaitFor(const std::function<bool()>& done, double limit = 10.0) {
        const double until = Time::unscaledTimeAsDouble() + limit;
        while (!done() && Time::unscaledTimeAsDouble() < until)
            run->Step(1.0 / 60);
        ASSERT_TRUE(done());
    }
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i)
            run->Step(1.0 / 60);
    }
    static std::vector<MenuElement*> Elements() {
        return engine::Runtime::Current().FindObjectsOfType<MenuElement>(true);
    }
    static MenuElement* Element(const std::string& name) {
        for (MenuElement* e : Elements())
            if (e->gameObject()->name() == name) return e;
        return nullptr;
    }
    // A finger's tap at a screen point: down in one frame, up in the next.
    void TapAt(Vector2 at) {
        script->Push(engine::InputEvent::PointerDown(at));
        run->Step(1.0 / 60);
        script->Push(engine::InputEvent::PointerUp(at));
        run->Step(1.0 / 60);
    }
    void TapOn(const Transform* target) {
        auto* rect = dynamic_cast<const RectTransform*>(target);
        ASSERT_NE(rect, nullptr);
        TapAt(rect->worldRect().center());
    }
    // Every element shown on the current screen is in at its idle pose and takes input where it
    // should; every other one is out of view and takes none.
    void ExpectOnlyOwnElements(const std::vector<std::string>& mustShow) {
        const MenuType now = MenuManager::instance->currentMenu();
        SCOPED_TRACE(MenuTypeName(now));
        int shown = 0;
        for (MenuElement* e : Elements()) {
            const std::string& name = e->gameObject()->name();
            if (e->ShowInThisMenu(now)) {
                ++shown;
                EXPECT_FLOAT_EQ(e->canvasGroup()->alpha, 1.0f) << name;
                EXPECT_EQ(e->currentMenuElementState, MenuElementState::IDLE) << name;
            } else {
                EXPECT_FLOAT_EQ(e->canvasGroup()->alpha, 0.0f) << name;
                EXPECT_FALSE(e->canvasGroup()->interactable) << name;
                EXPECT_FALSE(e->canvasGroup()->blocksRaycasts) << name;
            }
        }
        if (now == MenuType::SHOP)
            EXPECT_TRUE(Tamsor::Shop::ShopScreen::IsOpen());
        else
            EXPECT_GT(shown, 0);
        for (const std::string& name : mustShow) {
            MenuElement* e = Element(name);
            ASSERT_NE(e, nullptr) << name;
            EXPECT_TRUE(e->ShowInThisMenu(now)) << name;
        }
    }
};
}  // namespace

TEST_F(GameScreensTest, EveryScreenShowsOnlyItsOwnElements) {
    Boot(5, 300);
    MenuManager* menus = MenuManager::instance;
    struct Step {
        std::function<void()> go;
        MenuType expected;
        std::vector<std::string> mustShow;
    };
    const Step steps[] = {
        {[] {}, MenuType::START, {"Tap To Start", "Shop Button", "Settings Button", "Money Counter"}},
        {[&] { menus->ChangeMenu(MenuType::GAME); }, MenuType::GAME, {"Score", "Money Counter"}},
        {[&] { menus->ChangeMenu(MenuType::GAME_OVER); },
         MenuType::GAME_OVER_AB1,
         {"Revive", "Restart", "Restart Hint", "Backdrop"}},
        {[&] { menus->ChangeMenu(MenuType::START); }, MenuType::START, {"Tap To Start"}},
        {[&] {
             menus->ChangeMenu(MenuType::GAME);
             menus->ChangeMenu(MenuType::GAME_WON);
         },
         MenuType::GAME_WON_AB1,
         {"Stars", "Best", "Continue Hint"}},
        {[&] {
             OfflinePublisher::Get().state().successfulGames = 7;  // the mini shop's turn
             menus->ChangeMenu(MenuType::GAME);
             menus->ChangeMenu(MenuType::GAME_WON);
         },
         MenuType::GAME_WON_AB_SHOP,
         {"Offer", "More Skins"}},
        {[] { Tamsor::Shop::Shop::Show(nullptr); }, MenuType::SHOP, {}},  // the shop draws its own screen
        {[] { Tamsor::Shop::Shop::Hide(); }, MenuType::GAME_WON_AB_SHOP, {"Offer"}},
        {[&] {
             RemoteConfigLoader::ScoreConfig.IsScoreActive = false;  // the plain variants
             OfflinePublisher::Get().state().successfulGames = 8;
             menus->ChangeMenu(MenuType::GAME);
             menus->ChangeMenu(MenuType::GAME_OVER);
         },
         MenuType::GAME_OVER,
         {"Revive", "Restart"}},
        {[&] {
             menus->ChangeMenu(MenuType::GAME);
             menus->ChangeMenu(MenuType::GAME_WON);
         },
         MenuType::GAME_WON,
         {"Stars", "Continue Hint"}},
        {[&] {
             RemoteConfigLoader::LevelDesignConfig.BonusLevel = true;
             LevelManager* levels = LevelManager::instance;
             levels->SetLevelNumber(6);  // level 6 is a bonus level's turn
             ASSERT_TRUE(levels->isBonusLevel());
             levels->ResetSectionNumber();
             menus->ChangeMenu(MenuType::GAME);
         },
         MenuType::GAME_BONUS,
         {"Bonus Tag", "Score"}},
        {[&] { menus->ChangeMenu(MenuType::GAME_WON); }, MenuType::GAME_WON_BONUS, {"Multiplier"}},
    };
    for (const Step& step : steps) {
        step.go();
        ASSERT_EQ(menus->currentMenu(), step.expected) << MenuTypeName(step.expected);
        Seconds(1.5);
        ExpectOnlyOwnElements(step.mustShow);
    }
}

TEST_F(GameScreensTest, TapsGoFromTheTitleThroughTheShopToARunAndARestart) {
    Boot(5, 1000);  // past level 4: the title offers the shop
    MenuManager* menus = MenuManager::instance;
    ASSERT_EQ(menus->currentMenu(), MenuType::START);
    EXPECT_EQ(MoneyManager::money(), 1000);

    // Title -> shop.
    MenuElement* shopButton = Element("Shop Button");
    ASSERT_NE(shopButton, nullptr);
    TapOn(shopButton->transform()->Find("Visibility")->Find("Button"));
    ASSERT_EQ(menus->currentMenu(), MenuType::SHOP);
    Tamsor::Shop::ShopScreen* shop = Tamsor::Shop::ShopScreen::Find();
    ASSERT_TRUE(shop && Tamsor::Shop::ShopScreen::IsOpen());
    run->Step(1.0 / 60);
    EXPECT_EQ(shop->balance()->text(), "1000");

    // Buy the birch bark for its 750 coins.
    Tamsor::Shop::ShopScreen::Cell birch;
    for (const auto& c : shop->cells())
        if (c.item->configuration().id == "bark_birch") birch = c;
    ASSERT_NE(birch.item, nullptr);
    EXPECT_EQ(birch.label->text(), "750");
    TapOn(birch.action->transform());
    EXPECT_TRUE(birch.item->IsUnlocked());
    EXPECT_EQ(Tamsor::Shop::Shop::GetSelectedItem(0), birch.item);
    EXPECT_EQ(MoneyManager::money(), 250);
    run->Step(1.0 / 60);
    EXPECT_EQ(shop->balance()->text(), "250");

    // Back to the title, then a tap anywhere plays.
    TapOn(shop->backButton()->transform());
    ASSERT_EQ(menus->currentMenu(), MenuType::START);
    EXPECT_FALSE(Tamsor::Shop::ShopScreen::IsOpen());
    EXPECT_EQ(MoneyManager::money(), 250);
    Seconds(1.5);
    TapAt(Vector2(270, 600));
    ASSERT_EQ(menus->currentMenu(), MenuType::GAME);
    EXPECT_EQ(MoneyManager::money(), 250);

    // The knife dies (its death routine asks for the game-over screen); tap Restart.
    Seconds(1);
    menus->ChangeMenu(MenuType::GAME_OVER);
    Seconds(1.5);
    ASSERT_EQ(menus->currentMenu(), MenuType::GAME_OVER_AB1);
    MenuElement* restart = Element("Restart");
    ASSERT_NE(restart, nullptr);
    TapOn(restart->transform());
    run->Step(1.0 / 60);
    EXPECT_EQ(menus->currentMenu(), MenuType::START);  // no advert this early in the session
    EXPECT_EQ(MoneyManager::money(), 250);
    EXPECT_TRUE(birch.item->IsUnlocked());
}
