// The title screen's pieces: the level banner's text through the shipped tables, the starter
// area's reaction on each screen, and the loading bar.
#include <gtest/gtest.h>

#include "FlowFakes.h"
#include "TempSaves.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/flow/Controler.h"
#include "game/flow/GameStarterArea.h"
#include "game/flow/LevelBanner.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/MenuManager.h"
#include "game/flow/Preload.h"
#include "game/publisher/Localization.h"
#include "game/publisher/OfflinePublisher.h"

using namespace game;
using namespace flowtest;

// Level 0 and below name the tutorial, and higher numbers are put into the translated text: level
// 3 in French gives "Niveau 3".
TEST(LevelBanner, NamesTheTutorialOrTheLevelInThePlayersLanguage) {
    struct Case {
        const char* language;
        int level;
        const char* text;
    };
    const Case cases[] = {{"en", 0, "Tutorial"},  {"en", -1, "Tutorial"}, {"en", 1, "Level 1"},
                          {"en", 12, "Level 12"}, {"fr", 0, "Tutoriel"},  {"fr", 3, "Niveau 3"}};
    const std::string tables = PublisherSettings::Defaults().assetsDirectory + "/i18n";
    for (const Case& c : cases) {
        Localization::instance->Load(tables, {c.language});
        EXPECT_EQ(LevelBanner::BannerText(c.level), c.text) << c.language << " " << c.level;
    }
    // The localization instance is shared by the whole process and the last row leaves it in
    // French, so the tables are reloaded without a preferred language for the tests that follow.
    Localization::instance->Load(tables, {});
}

namespace {
// Builds a title screen from real menu, control, level and starter area components, with a fake
// track and a level made in memory. Tests tap the area directly and read the outcome from the
// current menu, the jump string, which gains a "J" per jump event, and the track's list of
// inserted sections.
struct StarterAreaTest : ::testing::Test {
    TempSaves saves;
    Runtime rt;
    MenuManager* menus = nullptr;
    Controler* controls = nullptr;
    LevelManager* levels = nullptr;
    FakeTrack* track = nullptr;
    GameStarterArea* area = nullptr;
    std::string jumps;
    Subscription jumpSub;

    void SetUp() override {
        RemoteConfigLoader::ResetRecords();
        menus = GameObject::Create("Menus")->AddComponent<MenuManager>();
        controls = GameObject::Create("Controls")->AddComponent<Controler>();
        jumpSub = controls->onJumpForward.Subscribe([this] { jumps += "J"; });
        GameObject* ui = RectTransform::CreateObject("Starter Area");
        ui->AddComponent<CanvasGroup>();
        area = ui->AddComponent<GameStarterArea>();
        track = GameObject::Create("MainPath")->AddComponent<FakeTrack>();
        auto level = std::make_shared<Level>();
        level->startSection = NamedTemplate("Start");
        level->endSection = NamedTemplate("End");
        // Installed before the first frame is stepped, so the manager's "L0" resolves to the level
        // built here instead of being looked up among the game's assets.
        LevelSource::Install([level](const std::string&) { return level; });
        levels = GameObject::Create("Levels")->AddComponent<LevelManager>();
        levels->levels = {"L0"};
        levels->mainPath = track;
        rt.Step(1.0 / 60);  // first frames: the title screen is up
    }
    // The test framework calls TearDown before it destroys the fixture's members, so the main
    // knife is cleared while the runtime still exists.
    void TearDown() override { LevelKnife::SetMain(nullptr); }
    // Calls the handler directly with default event data, so neither the finger position nor the
    // event system's hit testing plays a part.
    void Tap() {
        PointerEventData data;
        area->OnPointerDown(data);
    }
};
}  // namespace

// Starting the game needs a knife, a knife that is ready to jump and an interactable canvas group.
// Each early tap lacks one of them and must leave the title screen up; the first complete one both
// switches to GAME and raises the jump.
TEST_F(StarterAreaTest, TapActsPerScreen) {
    ASSERT_EQ(menus->currentMenu(), MenuType::START);
    Tap();  // no knife yet
    EXPECT_EQ(menus->currentMenu(), MenuType::START);
    auto* knife = GameObject::Create("Knife")->AddComponent<FakeKnife>();
    Tap();  // not arrived yet
    EXPECT_EQ(menus->currentMenu(), MenuType::START);
    knife->SetReadyToJump(true);
    // The knife is ready by now, so the canvas group alone holds this tap back.
    area->GetComponent<CanvasGroup>()->interactable = false;
    Tap();
    EXPECT_EQ(menus->currentMenu(), MenuType::START);
    area->GetComponent<CanvasGroup>()->interactable = true;
    Tap();
    EXPECT_EQ(menus->currentMenu(), MenuType::GAME);
    EXPECT_EQ(jumps, "J");
    Tap();  // playing: the controller reads the finger, not the area
    EXPECT_EQ(jumps, "J");

    int nextLevel = 0;
    // A counter replaces the game's own reaction to a tap on the won screen, so the test sees just
    // that the tap was passed on once.
    GameWonTap::Install([&] { ++nextLevel; });
    menus->ChangeMenu(MenuType::GAME_WON);
    Tap();
    EXPECT_EQ(nextLevel, 1);

    menus->ChangeMenu(MenuType::GAME);
    menus->ChangeMenu(MenuType::GAME_OVER);
    Tap();
    EXPECT_EQ(menus->currentMenu(), MenuType::START);
    // Tapping the game over screen returns to the title, and the track's list holds exactly one
    // entry, the start section at index 0.
    EXPECT_EQ(track->inserted, std::vector<std::string>{"Start@0 backward"});
}

// The fixture's first frame has already reached the title screen, so both requests are visible
// before the test changes anything.
TEST_F(StarterAreaTest, TitleScreenAsksForCrossPromotionAndConsentElsewhereHidesIt) {
    OfflinePublisher& layer = OfflinePublisher::Get();
    EXPECT_TRUE(layer.crossPromoShown);
    EXPECT_TRUE(layer.consentDialogOpen);
    // The consent is answered before leaving, so coming back to the title shows that
    // cross-promotion is requested again while the dialog stays closed.
    layer.AnswerConsent(true);
    menus->ChangeMenu(MenuType::GAME);
    EXPECT_FALSE(layer.crossPromoShown);
    menus->ChangeMenu(MenuType::GAME_OVER);
    menus->ChangeMenu(MenuType::START);
    EXPECT_TRUE(layer.crossPromoShown);
    EXPECT_FALSE(layer.consentDialogOpen);  // answered once, never asked again
}

TEST(LoadingScreen, BarFollowsTheReportedProgress) {
    Runtime rt;
    GameObject* bar = RectTransform::CreateObject("Bar");
    auto* image = bar->AddComponent<Image>();
    auto* screen = GameObject::Create("Loading")->AddComponent<LoadingScreen>();
    screen->m_LoadingBar = image;
    for (float p : {0.25f, 0.6f, 1.0f}) {
        // The event is static, so progress can be reported without a Preload component or a real
        // scene load.
        Preload::OnSceneLoading.Invoke(p);
        EXPECT_FLOAT_EQ(image->fillAmount(), p);
    }
    Destroy(screen->gameObject());
    // Destruction takes effect during the next frame, so one is stepped before reporting again.
    // The image is on another object and survives: it must stay at 1.0 and ignore the 0.1.
    rt.Step(1.0 / 60);
    Preload::OnSceneLoading.Invoke(0.1f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
}
