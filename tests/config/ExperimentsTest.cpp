// The small experiment components: level lists swapped in by their switches, the rail speed
// switch (exact match only), the dotted guide lines, the tilt hint, the reports of rewarded-video
// buttons and the operations offered to authored bindings.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/ActionRegistry.h"
#include "flow/TempSaves.h"
#include "game/config/DestroySpiralLevelAbLoader.h"
#include "game/config/IncreaseSpeedABtest.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/config/RemoveDottedLineABtest.h"
#include "game/config/TiltLevelAbLoader.h"
#include "game/config/TiltTutorial.h"
#include "game/config/Tools.h"
#include "game/config/VerticalityLevelsAbLoader.h"
#include "game/config/ZephrinEvents.h"
#include "game/economy/FeverV2.h"
#include "game/flow/Controler.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MenuManager.h"
#include "game/flow/MyConstants.h"
#include "game/knife/DrawKnifePhysics.h"
#include "game/track/LineSpeedControler.h"
#include "knife/KnifeScene.h"
#include "publisher/PublisherFixture.h"

using namespace game;

namespace {
// Shared set-up for the experiment tests. The tests write their switches straight into the static
// configuration records, so these are reset both before and after each test; a switch left on
// would otherwise reach the next one.
struct ExperimentsTest : PublisherFixture {
    flowtest::TempSaves saves;
    void SetUp() override {
        PublisherFixture::SetUp();
        RemoteConfigLoader::ResetRecords();
        // The source answers null for whatever name is asked, so the tests can put names such as
        // X_01 in a list with no level asset behind them.
        LevelSource::Install([](const std::string&) { return nullptr; });
    }
    void TearDown() override {
        RemoteConfigLoader::ResetRecords();
        PublisherFixture::TearDown();
    }
    // Collects the logged events of one name in the order they were written, so a test can compare
    // whole sequences.
    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> out;
        for (const std::string& line : Lines("analytics.jsonl")) {
            // With exceptions switched off, a malformed line parses to a discarded value, which is
            // no object and is skipped. An object without an "event" key yields null there and
            // matches no name.
            nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
            if (e.is_object() && e["event"] == name) out.push_back(e);
        }
        return out;
    }
};

// Builds a level manager and a loader on one object and returns the level names the manager ends
// up with. The switch comes in by reference, so the caller decides which switch is paired with
// which loader, including a pair that does not belong together.
template <class Loader>
std::vector<std::string> LevelsWith(bool& levelDesignSwitch, bool on) {
    // Set before the components are built: the loader has to find the switch in its final state
    // when the scope closes and wakes it.
    levelDesignSwitch = on;
    GameObject* object = nullptr;
    LevelManager* levels = nullptr;
    {
        ConstructionScope scope;  // created as a scene file creates them: fields first, then Awake
        object = GameObject::Create("LevelManager");
        scope.SetRoot(object);
        levels = object->AddComponent<LevelManager>();
        levels->levels = {"Level_00", "Level_01"};
        levels->proceduralLevelname = "Procedural";
        auto* loader = object->AddComponent<Loader>();
        loader->levels = {"Level_00", "X_01"};
        loader->proceduralLevel = "X_Procedural";
    }
    // No frame is stepped before this read, so the swap has to be finished once the scope has
    // closed. The names are copied because the object is destroyed below.
    std::vector<std::string> result = levels->levels;
    // The procedural name goes last, so one comparison covers both fields: an unswapped manager
    // gives Level_00, Level_01, Procedural.
    result.push_back(levels->proceduralLevelname);
    Destroy(object);
    // Switched off again so that the next call in the same test starts with only its own switch
    // on.
    levelDesignSwitch = false;
    return result;
}
}  // namespace

TEST_F(ExperimentsTest, LevelListLoadersSwapTheListOnlyWithTheirSwitch) {
    LevelDesignConfig& c = RemoteConfigLoader::LevelDesignConfig;
    const std::vector<std::string> own = {"Level_00", "Level_01", "Procedural"};
    const std::vector<std::string> swapped = {"Level_00", "X_01", "X_Procedural"};
    EXPECT_EQ(LevelsWith<DestroySpiralLevelAbLoader>(c.DestroySpiral, true), swapped);
    EXPECT_EQ(LevelsWith<DestroySpiralLevelAbLoader>(c.DestroySpiral, false), own);
    EXPECT_EQ(LevelsWith<TiltLevelAbLoader>(c.TiltSpiralsLevels, true), swapped);
    EXPECT_EQ(LevelsWith<TiltLevelAbLoader>(c.TiltSpiralsLevels, false), own);
    EXPECT_EQ(LevelsWith<VerticalityLevelsAbLoader>(c.VerticalityLevels, true), swapped);
    EXPECT_EQ(LevelsWith<VerticalityLevelsAbLoader>(c.VerticalityLevels, false), own);
    EXPECT_EQ(LevelsWith<TiltLevelAbLoader>(c.VerticalityLevels, true), own);  // another switch
}

// With the switch on, 12 becomes 15, while 12.5 and 8 stay as authored. With it off, even 12
// stays.
TEST_F(ExperimentsTest, SpeedSwitchReplacesOnlyTheExactStandardSpeed) {
    struct Case {
        bool on;
        float authored, expected;
    };
    const Case cases[] = {
        {true, 12.0f, 15.0f}, {true, 12.5f, 12.5f}, {true, 8.0f, 8.0f}, {false, 12.0f, 12.0f}};
    for (const Case& c : cases) {
        RemoteConfigLoader::GameplayConfig.IncreaseDrawknifeSpeed = c.on;
        GameObject* rail = GameObject::Create("Rail");
        auto* speed = rail->AddComponent<LineSpeedControler>();
        // The authored speed is in place before the experiment component is added, so the
        // component cannot read the default speed instead.
        speed->targetSpeed = c.authored;
        rail->AddComponent<IncreaseSpeedABtest>();
        rt.Step(1.0 / 60);
        EXPECT_FLOAT_EQ(speed->targetSpeed, c.expected) << c.on << " " << c.authored;
    }
}

TEST_F(ExperimentsTest, DottedGuideLinesNeedTheVisibilitySwitch) {
    for (bool on : {false, true}) {
        RemoteConfigLoader::VisualConfig.ImproveDrawknifeVisibility = on;
        GameObject* parent = GameObject::Create("Section");
        GameObject* dots = GameObject::Create("Dotted Line", parent->transform());
        dots->AddComponent<RemoveDottedLineABtest>();
        rt.Run(2);
        // A count of 0 means the dots object itself has left its parent, not merely that the
        // experiment component was removed from it.
        EXPECT_EQ(parent->transform()->childCount(), on ? 1 : 0) << on;
    }
}

TEST_F(ExperimentsTest, TiltHintShowsOnTheFirstLevelsGameScreenWithTilting) {
    auto* menus = GameObject::Create("Menus")->AddComponent<MenuManager>();
    GameObject* hint = GameObject::Create("Tilt Hint");
    hint->AddComponent<TiltTutorial>();
    struct Case {
        bool tilt;
        int level;
        MenuType screen;
        bool shown;
    };
    // Each row after the first changes exactly one condition of the shown case: the screen, the
    // level number or the tilt switch. A hint that ignored one of them would fail its row.
    const Case cases[] = {{true, 0, MenuType::GAME, true},
                          {true, 0, MenuType::GAME_OVER, false},
                          {true, 1, MenuType::GAME, false},
                          {false, 0, MenuType::GAME, false},
                          {true, 0, MenuType::START, false}};
    for (const Case& c : cases) {
        RemoteConfigLoader::GameplayConfig.TiltSpirals = c.tilt;
        Prefs::SetInt(MyConstants::SavedKeyNames::levelNumber, c.level);
        // Rows three and four both end on GAME. Passing through UNDEFINED makes each of them a
        // real change of screen, so the hint has to decide again with the new switch and level.
        // Both inputs are written first because the result is read without stepping a frame.
        menus->ChangeMenu(MenuType::UNDEFINED);
        menus->ChangeMenu(c.screen);
        EXPECT_EQ(hint->activeSelf(), c.shown) << c.tilt << " " << c.level << " " << MenuTypeName(c.screen);
    }
}

TEST_F(ExperimentsTest, RewardedButtonScreensAreReported) {
    Configure(Settings()).AnswerConsent(true);  // the analytics log is written only with consent
    auto* menus = GameObject::Create("Menus")->AddComponent<MenuManager>();
    auto* events = GameObject::Create("Events")->AddComponent<ZephrinEvents>();
    events->showLog = true;
    rt.Step(1.0 / 60);
    LogCapture log;
    menus->ChangeMenu(MenuType::START);
    menus->ChangeMenu(MenuType::GAME);
    menus->ChangeMenu(MenuType::GAME_OVER);  // the score variant: GAME_OVER_AB1
    menus->ChangeMenu(MenuType::GAME_WON);   // the score variant: no button
    std::vector<std::string> placements;
    for (const nlohmann::json& e : Events("rewarded_button_shown"))
        placements.push_back(e["placement"]);
    EXPECT_EQ(placements, (std::vector<std::string>{"Start Bonus", "Revive"}));
    // With showLog on, each report is also logged at error level, so the captured errors must
    // repeat the placements in the same order.
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"OnRewardedVideoButtonShown : Start Bonus",
                                                      "OnRewardedVideoButtonShown : Revive"}));
    EXPECT_EQ(ZephrinEvents::PlacementFor(MenuType::GAME_WON_BONUS), "Multiplier");
    // The plain game-over screen has no placement, so the "Revive" report above can only belong to
    // the variant that was shown in its place.
    EXPECT_EQ(ZephrinEvents::PlacementFor(MenuType::GAME_OVER), "");
}

// The targets are added one after another: first none, then the knife, fever, the controls and the
// level manager. The calls without targets must come first, since later stages leave their objects
// in the scene.
TEST_F(ExperimentsTest, BindingOperationsReachTheirTargetsAndSkipMissingOnes) {
    Configure(Settings()).AnswerConsent(true);  // the analytics log is written only with consent
    Tools* tools = GameObject::Create("Tools")->AddComponent<Tools>();
    // Without a knife, controls or camera every operation does nothing.
    tools->StopFever();
    tools->ChangeDrawKnifeDrag(0.3f);
    tools->ResetDrawKnifeDrag();
    tools->LockControls(1);
    tools->ResetCamerProfile();
    // The flag must stay clear when there was no knife to read a drag from; otherwise the first
    // real change below would not remember the authored 0.05.
    EXPECT_FALSE(Tools::dragMemorySet);
    // Bindings find an operation by its text name, so a missing registration would not stop the
    // build. This list catches it.
    for (const char* op : {"LoadCameraProfile", "ResetCamerProfile", "SetCameraDepth", "LockControls",
                           "UnLockControls", "StopFever", "TamsorOnGameStarted", "ResetDrawKnifeSize",
                           "RequestDigging", "ChangeDrawKnifeDrag", "ResetDrawKnifeDrag"})
        EXPECT_NE(ActionRegistry::Find(tools, op), nullptr) << op;

    knifetest::KnifeParts parts;
    DrawKnifePhysics* knife = knifetest::MakeKnife<DrawKnifePhysics>(Vector3::zero, &parts);
    parts.body->SetDrag(0.05f);
    // The first change remembers 0.05 and sets 0.3, the second only sets 0.6. Had the second
    // remembered as well, the reset would return 0.3 instead of 0.05.
    tools->ChangeDrawKnifeDrag(0.3f);
    tools->ChangeDrawKnifeDrag(0.6f);  // the authored drag is remembered once
    EXPECT_FLOAT_EQ(parts.body->drag(), 0.6f);
    tools->ResetDrawKnifeDrag();
    EXPECT_FLOAT_EQ(parts.body->drag(), 0.05f);
    // The flag is static and outlives this test's objects, so it is cleared by hand.
    Tools::dragMemorySet = false;

    // The fever switch is set before the component is created and runs its first frame, so the
    // component starts with fever allowed.
    RemoteConfigLoader::GameplayConfig.Fever = true;
    GameObject* holder = GameObject::Create("FeverV2", parts.root->transform());
    auto* fever = holder->AddComponent<FeverV2>();
    rt.Step(1.0 / 60);
    fever->StartFever();
    ASSERT_TRUE(fever->active());
    tools->StopFever();
    EXPECT_FALSE(fever->active());
    EXPECT_FLOAT_EQ(knife->speedFactor(), 1.0f);

    auto* controls = GameObject::Create("Controls")->AddComponent<Controler>();
    tools->LockControls(0.5f);
    EXPECT_TRUE(controls->controlsLocked());
    // No unlock call follows: the lock has to run out by itself.
    rt.Run(40);
    EXPECT_FALSE(controls->controlsLocked());

    Prefs::SetInt(MyConstants::SavedKeyNames::levelNumber, 3);
    GameObject::Create("Levels")->AddComponent<LevelManager>();
    tools->TamsorOnGameStarted();
    const auto started = Events("game_started");
    // Stops the test here if the event is missing, before its first entry is indexed. The level
    // number is logged as text, hence the comparison with "3".
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]["levelNumber"], "3");
    EXPECT_TRUE(OfflinePublisher::Get().bannerShown);
}
