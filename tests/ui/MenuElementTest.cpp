// Menu elements: per-screen poses reached through screen changes, the hide that plays back to
// the start pose when showing was interrupted, elements shared by two screens, the state that
// waits for the last channel, and settings padded or completed from the element's own look.
#include <gtest/gtest.h>

#include "flow/TempSaves.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/flow/MenuManager.h"
#include "game/ui/MenuElement.h"
#include "tests/ui/UiTestScene.h"

using namespace game;

namespace {
struct MenuElementTest : ::testing::Test {
    flowtest::TempSaves saves;
    engine::test::UiTestScene ui;
    MenuManager* menus = nullptr;

    void SetUp() override {
        RemoteConfigLoader::ResetRecords();  // score active: game over is GAME_OVER_AB1
        menus = GameObject::Create("Menus")->AddComponent<MenuManager>();
    }
    // An element laid out at (0, 0), 200 x 100, hidden (alpha 0, no input); each listed screen gets a
    // setting with linear timings of `seconds`, start 1000 to the left, end 1000 to the right.
    MenuElement* Element(std::vector<MenuType> screens, float seconds = 1.0f) {
        RectTransform* rt = ui.Add("Element", nullptr, {0, 0}, {200, 100});
        auto* group = rt->gameObject()->AddComponent<CanvasGroup>();
        group->alpha = 0;
        group->interactable = group->blocksRaycasts = false;
        std::vector<MenuSetting> settings(MenuElement::kMenuTypeCount);
        for (MenuType t : screens) {
            MenuSetting& s = settings[static_cast<int>(t)];
            s.useInThisMenu = true;
            for (float* d :
                 {&s.durationShowPosition, &s.durationHidePosition, &s.durationShowAlpha,
                  &s.durationHideAlpha, &s.durationShowScale, &s.durationHideScale, &s.durationShowRotation,
                  &s.durationHideRotation, &s.durationShowSize, &s.durationHideSize})
                *d = seconds;
            for (Ease* e : {&s.easeShowPosition, &s.easeHidePosition, &s.easeShowScale, &s.easeHideScale,
                            &s.easeShowRotation, &s.easeHideRotation, &s.easeShowSize, &s.easeHideSize})
                *e = Ease::Linear;
            s.startRectData.AnchoredPosition = {-1000, 0};
            s.endRectData.AnchoredPosition = {1000, 0};
            s.idleCanvasGroupData = {1, true, true, false};
        }
        rt->gameObject()->SetActive(false);
        auto* element = rt->gameObject()->AddComponent<MenuElement>();
        element->menuSettings = settings;
        rt->gameObject()->SetActive(true);  // Awake: the settings are read now
        return element;
    }
    static float X(MenuElement* e) { return e->rectTransform()->anchoredPosition().x; }
    void Seconds(double s) { ui.rt.Run(static_cast<int>(s * 60 + 0.5)); }
};
}  // namespace

TEST_F(MenuElementTest, ShowsOnItsScreenAndLeavesToTheEndPose) {
    MenuElement* e = Element({MenuType::GAME});
    EXPECT_EQ(e->currentAnimationState, AnimationState::HIDDEN);
    EXPECT_EQ(X(e), 0);  // UNDEFINED has no setting of its own: the element's look

    menus->ChangeMenu(MenuType::START);  // not used on either screen: untouched
    EXPECT_EQ(e->currentMenuElementState, MenuElementState::START);
    EXPECT_EQ(X(e), 0);

    menus->ChangeMenu(MenuType::GAME);
    EXPECT_EQ(X(e), -1000);  // jumped to the start pose
    EXPECT_FALSE(e->canvasGroup()->alpha > 0);
    EXPECT_TRUE(e->canvasGroup()->interactable);  // flags switch at once
    EXPECT_EQ(e->currentAnimationState, AnimationState::SHOWING);
    Seconds(0.5);
    EXPECT_NEAR(X(e), -500, 20);
    EXPECT_NEAR(e->canvasGroup()->alpha, 0.5f, 0.03f);
    Seconds(0.55);
    EXPECT_EQ(X(e), 0);
    EXPECT_EQ(e->canvasGroup()->alpha, 1);
    EXPECT_EQ(e->currentAnimationState, AnimationState::SHOWN);
    EXPECT_TRUE(e->dontGoToStart);

    menus->ChangeMenu(MenuType::GAME_OVER);  // reported as GAME_OVER_AB1
    EXPECT_EQ(e->currentMenuElementState, MenuElementState::END);
    EXPECT_FALSE(e->canvasGroup()->interactable);
    Seconds(0.5);
    EXPECT_NEAR(X(e), 500, 20);  // with GAME's hide timings
    Seconds(0.55);
    EXPECT_EQ(X(e), 1000);
    EXPECT_EQ(e->currentAnimationState, AnimationState::HIDDEN);

    menus->ChangeMenu(MenuType::START);
    menus->ChangeMenu(MenuType::GAME);  // hidden: from the start pose again
    EXPECT_EQ(X(e), -1000);
    EXPECT_FALSE(e->dontGoToStart);
}

TEST_F(MenuElementTest, InterruptedShowPlaysBackToTheStartPoseFromWhereItIs) {
    MenuElement* e = Element({MenuType::GAME});
    menus->ChangeMenu(MenuType::START);
    menus->ChangeMenu(MenuType::GAME);
    Seconds(0.3);
    const float at = X(e);
    EXPECT_NEAR(at, -700, 20);
    menus->ChangeMenu(MenuType::GAME_OVER);  // never fully shown
    EXPECT_EQ(e->currentMenuElementState, MenuElementState::START);
    EXPECT_EQ(e->currentAnimationState, AnimationState::HIDING);
    Seconds(0.5);
    EXPECT_NEAR(X(e), at + (-1000 - at) * 0.5f, 20);  // from where it was, not from idle
    Seconds(0.55);
    EXPECT_EQ(X(e), -1000);
    EXPECT_EQ(e->currentAnimationState, AnimationState::HIDDEN);
}

TEST_F(MenuElementTest, ElementOnBothScreensGoesStraightToTheNewIdlePose) {
    MenuElement* e = Element({MenuType::START, MenuType::GAME});
    e->setting(MenuType::GAME).idleRectData.AnchoredPosition = {300, 0};
    menus->ChangeMenu(MenuType::START);
    Seconds(1.05);
    ASSERT_EQ(e->currentAnimationState, AnimationState::SHOWN);
    menus->ChangeMenu(MenuType::GAME);
    ui.rt.Step(1.0 / 60);
    EXPECT_NEAR(X(e), 5, 1);  // one frame on the way from 0 to 300, never through -1000 or 1000
    Seconds(0.5);
    EXPECT_NEAR(X(e), 150, 6);
    Seconds(0.55);
    EXPECT_EQ(X(e), 300);
}

TEST_F(MenuElementTest, StateTurnsShownOnlyWhenTheLastChannelEnds) {
    MenuElement* e = Element({MenuType::START});
    MenuSetting& s = e->setting(MenuType::START);
    s.durationShowAlpha = 0.5f;
    s.delayShowScale = 0.5f;  // the scale runs 0.5 s late: 1.5 s in all
    menus->ChangeMenu(MenuType::START);
    Seconds(1.2);
    EXPECT_EQ(X(e), 0);
    EXPECT_EQ(e->currentAnimationState, AnimationState::SHOWING);
    Seconds(0.35);
    EXPECT_EQ(e->currentAnimationState, AnimationState::SHOWN);
}

TEST_F(MenuElementTest, SettingsArePaddedAndCompletedFromTheElementsLook) {
    RectTransform* rt = ui.Add("Element", nullptr, {40, 50}, {200, 100});
    auto* group = rt->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.25f;
    group->interactable = false;
    rt->gameObject()->SetActive(false);
    auto* e = rt->gameObject()->AddComponent<MenuElement>();
    e->menuSettings.resize(2);
    e->menuSettings[1].useInThisMenu = true;
    e->menuSettings[1].idleRectData.SizeDelta = {300, 120};
    e->menuSettings[1].idleCanvasGroupData = {1, true, true, false};
    rt->gameObject()->SetActive(true);

    ASSERT_EQ(e->menuSettings.size(), 11u);
    for (int i = 2; i < 11; ++i) {
        const MenuSetting& s = e->menuSettings[i];
        EXPECT_FALSE(s.useInThisMenu);
        EXPECT_EQ(s.durationShowPosition, 1);
        EXPECT_EQ(s.easeShowPosition, Ease::OutExpo);
        EXPECT_EQ(s.easeHideAlpha, Ease::Linear);
        EXPECT_EQ(s.endRectData.AnchoredPosition, Vector2(40, 50));
        EXPECT_EQ(s.startCanvasGroupData.Alpha, 0.25f);
    }
    const MenuSetting& game = e->menuSettings[1];
    EXPECT_EQ(game.idleRectData.SizeDelta, Vector2(300, 120));
    EXPECT_EQ(game.idleRectData.AnchoredPosition, Vector2(40, 50));  // left out: the element's
    EXPECT_EQ(game.idleRectData.LocalScale, Vector3::one);
    EXPECT_EQ(game.startCanvasGroupData.Alpha, 0.25f);
    EXPECT_FALSE(game.startCanvasGroupData.Interactable);
    EXPECT_TRUE(game.idleCanvasGroupData.Interactable);

    menus->ChangeMenu(MenuType::START);
    menus->ChangeMenu(MenuType::GAME);
    Seconds(1.05);
    EXPECT_EQ(rt->sizeDelta(), Vector2(300, 120));
    EXPECT_EQ(group->alpha, 1);
}
