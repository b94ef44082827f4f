// Floating texts on their timeline, the restart and revive buttons with their adverts and
// reports, the shop button's visibility, the settings switches, the pressed look, the hold relay
// and the score texts.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/TemplateIO.h"
#include "engine/platform/Haptics.h"
#include "engine/text/TextMesh3D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/UiInput.h"
#include "flow/FlowFakes.h"
#include "flow/TempSaves.h"
#include "game/camera/AlignWithCamera.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MenuManager.h"
#include "game/publisher/AdSimulator.h"
#include "game/publisher/OfflinePublisher.h"
#include "game/publisher/RewardedVideoButton.h"
#include "game/publisher/Shop.h"
#include "game/publisher/Zephrin.h"
#include "game/ui/ABShopButton.h"
#include "game/ui/ButtonLoseIt.h"
#include "game/ui/HapticButton.h"
#include "game/ui/MyButtonUI.h"
#include "game/ui/PlayerSettings.h"
#include "game/ui/PointerDownUpHandler.h"
#include "game/ui/ReviveButton.h"
#include "game/ui/ScoreBestText.h"
#include "game/ui/ScoreText.h"
#include "game/ui/ShopValidator.h"
#include "game/ui/TextManager.h"
#include "game/util/ObjectPool.h"
#include "tests/ui/UiTestScene.h"

using namespace game;

namespace {
// Runs the small interface pieces of the game in a live Runtime and checks them frame by frame.
// The floating text tests spawn from a pool with a single text and follow it from the delay to its
// return. The button tests share a second fixture that puts the game on the game over screen with
// fake track and level, so adverts, menu changes and analytics reports can be followed from one
// press to the log file. Several pieces rest on static state such as the knife, the shop and the
// haptic device, which the tests set before building their objects and clear at the end.
struct FloatingTextTest : ::testing::Test {
    Runtime rt;
    ObjectPool* pool = nullptr;
    TextManager* texts = nullptr;
    void SetUp() override {
        // A minimal text template: a root that is moved and pooled, with the TextMesh3D on a
        // child. The tests therefore reach the moving object through the text's parent.
        auto ref = LoadTemplateFromText(R"({"kind": "template", "name": "Text",
            "children": [{"name": "Label", "components": {"TextMesh3D": {}}}]})",
                                        "assets/test/TextRef.json");
        // The pool is asked for its free texts under this name, not under the one in the JSON.
        ref->SetName("TextRef");
        pool = GameObject::Create("Pool")->AddComponent<ObjectPool>();
        // One text to begin with and leave to grow, so a second spawn while the first is still up
        // adds another instead of failing.
        pool->itemsToPool = {{ref, 1, true}};
        texts = GameObject::Create("Texts")->AddComponent<TextManager>();
        rt.Step(1.0 / 60);
    }
};
}  // namespace

TEST_F(FloatingTextTest, RisesHoldsRisesAgainAndGoesBackToThePool) {
    struct Case {
        float scale, duration, delay, speed;
        double visible, risen, riseAgain, returned;
    };
    // Times from the spawn: visible once the delay is over, the first rise ends 1 / speed later,
    // the second starts after the hold, and the text goes back when its fade-out ends.
    const Case cases[] = {{1, 0.5f, 0.2f, 2, 0.2, 0.7, 1.2, 1.725}, {2, 1, 0, 1, 0.0, 1.0, 2.0, 3.05}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        TextMesh3D* text = texts->SpawnText("+1", Color(1, 0.92f, 0.02f, 1), Vector3(0, 10, 0),
                                            Vector3(c.scale, c.scale, 1), c.duration, c.delay, c.speed);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), "+1");
        Transform* root = text->transform()->parent();
        double t = 0;
        // Steps up to a given time since the spawn and does nothing if it has already passed. It
        // overshoots by less than one step of 1 / 120 s, about 0.0083, which is why the margins
        // below are 0.01 or more. The 1e-9 absorbs the rounding of the summed steps.
        auto until = [&](double when) {
            while (t + 1e-9 < when) {
                rt.Step(1.0 / 120);
                t += 1.0 / 120;
            }
        };
        // For the row without delay this time is negative, so no frame runs and the text must be
        // transparent straight from the spawn.
        until(c.visible - 0.01);
        EXPECT_FLOAT_EQ(text->alpha(), 0.0f) << t;
        // The fade-in also scales with the speed: at speed 2 the text must be opaque 0.1 s after
        // it appears, with 0.02 s to spare.
        until(c.visible + 0.2 / c.speed + 0.02);
        EXPECT_NEAR(text->alpha(), 1.0f, 1e-4f);
        until(c.risen + 0.01);
        // Each rise covers 3 units times the scale, so scale 2 goes from 10 to 16 and, after the
        // second rise, to 22.
        EXPECT_NEAR(root->position().y, 10 + 3 * c.scale, 1e-3f);
        until(c.riseAgain - 0.01);
        // Still the same height just before the second rise: the text stands still during the
        // hold.
        EXPECT_NEAR(root->position().y, 10 + 3 * c.scale, 1e-3f);
        until(c.returned - 0.02);
        EXPECT_TRUE(root->gameObject()->activeSelf());
        EXPECT_NEAR(root->position().y, 10 + 6 * c.scale, 1e-3f);
        until(c.returned + 0.02);
        EXPECT_FALSE(root->gameObject()->activeSelf());
        // The single pooled text is free again, so the next case reuses it instead of growing the
        // pool.
        EXPECT_EQ(pool->FreeCount("TextRef"), 1);
    }
}

TEST_F(FloatingTextTest, TextAtTheKnifeNeedsAKnifeAndCameraFacingIsPerSpawn) {
    // This overload takes its position from the knife, so without one there is nothing to spawn
    // and it returns nullptr.
    EXPECT_EQ(texts->SpawnText("FEVER!"), nullptr);
    auto* knife = GameObject::Create("Knife")->AddComponent<flowtest::FakeKnife>();
    knife->transform()->SetPosition(Vector3(1, 2, 3));
    TextMesh3D* a = texts->SpawnText("FEVER!", 1, 0, 1, true);
    ASSERT_NE(a, nullptr);
    // Alpha is forced to 1 for the comparison because a new text starts transparent; only the
    // colour itself is of interest.
    EXPECT_EQ(a->color().WithAlpha(1), Color::white);
    EXPECT_EQ(a->transform()->parent()->position(), Vector3(1, 2, 3));
    EXPECT_NE(a->transform()->parent()->gameObject()->GetComponent<AlignWithCamera>(), nullptr);
    TextMesh3D* b = texts->SpawnText("Miss!");  // the pool grows, the first is still up
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // 200 frames are more than 3 s, enough for both texts to finish and be free for reuse.
    rt.Run(200);  // both back in the pool
    TextMesh3D* again = texts->SpawnText("+1", Color::white, Vector3::zero);
    // The first text comes out of the pool again, this time without camera facing. The
    // AlignWithCamera from its earlier use must be gone, or a pooled text would carry it into
    // later spawns.
    EXPECT_EQ(again, a);
    EXPECT_EQ(again->transform()->parent()->gameObject()->GetComponent<AlignWithCamera>(), nullptr);
    // The main knife is static and would otherwise still point to this test's knife after its
    // Runtime has ended.
    LevelKnife::SetMain(nullptr);
}

namespace {
// Each test starts on the game over screen of a one-level game. Saves are declared first and so
// outlive the scene, and the publisher writes its files into their temporary directory.
struct ButtonsTest : ::testing::Test {
    flowtest::TempSaves saves;
    engine::test::UiTestScene ui;
    MenuManager* menus = nullptr;
    LevelManager* levels = nullptr;
    flowtest::FakeTrack* track = nullptr;

    void SetUp() override {
        RemoteConfigLoader::ResetRecords();
        PublisherSettings settings = PublisherSettings::Defaults();
        settings.saveDirectory = saves.dir.string();
        OfflinePublisher::Get().Configure(settings);
        OfflinePublisher::Get().AnswerConsent(true);  // the analytics log is written only with consent
        menus = GameObject::Create("Menus")->AddComponent<MenuManager>();
        track = GameObject::Create("MainPath")->AddComponent<flowtest::FakeTrack>();
        auto level = std::make_shared<Level>();
        level->startSection = flowtest::NamedTemplate("Start");
        level->endSection = flowtest::NamedTemplate("End");
        // Hands out the same bare level for whatever name is asked. The lambda holds a shared
        // pointer, so the level stays alive after SetUp returns.
        LevelSource::Install([level](const std::string&) { return level; });
        levels = GameObject::Create("Levels")->AddComponent<LevelManager>();
        levels->levels = {"L0"};
        levels->reviveSection = flowtest::NamedTemplate("Revive");
        levels->mainPath = track;
        ui.rt.Step(1.0 / 60);
        // Game over is reached through GAME, as in play, instead of being set directly.
        menus->ChangeMenu(MenuType::GAME);
        menus->ChangeMenu(MenuType::GAME_OVER);
    }
    // Rounds to the nearest frame at 60 per second, so Seconds(3.1) runs 186 frames.
    void Seconds(double s) { ui.rt.Run(static_cast<int>(s * 60 + 0.5)); }
    // The custom events of the analytics log so far.
    std::vector<std::string> Customs() {
        std::vector<std::string> out;
        std::ifstream in(OfflinePublisher::Get().analytics().path());
        for (std::string line; std::getline(in, line);)
            if (line.find("\"event\":\"custom\"") != std::string::npos) out.push_back(line);
        return out;
    }
};
}  // namespace

TEST_F(ButtonsTest, RestartWaitsForAnAvailableInterstitialAndReportsTheDefeatAfterIt) {
    auto* button = GameObject::Create("Lose It")->AddComponent<ButtonLoseIt>();
    Zephrin::SetInterstitialAdsDisplayConditions(30, 1, 1, -1, -1, -1.0, -1);
    button->Restart();  // too early for an advert: restarts at once, no report
    EXPECT_EQ(menus->currentMenu(), MenuType::START);
    EXPECT_TRUE(Customs().empty());

    // Time has passed and one game has been finished since the conditions were set, so now an
    // interstitial is available and Restart takes the other path.
    Seconds(31);
    Zephrin::OnGameFinished(false, 0, "0");
    menus->ChangeMenu(MenuType::GAME);
    menus->ChangeMenu(MenuType::GAME_OVER);
    // Counts the track insertions before the press. One more at the end shows that the level was
    // rebuilt exactly once, after the advert.
    const size_t resets = track->inserted.size();
    button->Restart();
    EXPECT_EQ(menus->currentMenu(), MenuType::GAME_OVER_AB1);  // the advert first
    Seconds(3.1);
    AdSimulator::Get().SkipInterstitial();
    ui.rt.Step(1.0 / 60);
    EXPECT_EQ(menus->currentMenu(), MenuType::START);
    EXPECT_EQ(track->inserted.size(), resets + 1);
    // One report in all: the first restart went without an advert and left none, and the second
    // reported once.
    ASSERT_EQ(Customs().size(), 1u);
    EXPECT_NE(Customs()[0].find("FS_OnDefeat"), std::string::npos);
    EXPECT_NE(Customs()[0].find("[0,1]"), std::string::npos);
}

// Goes through the same button twice, first with a video closed too early and then with one
// watched to the end. Both must be reported, but only the second revives.
TEST_F(ButtonsTest, ReviveAfterAWatchedVideoAndEveryResultReported) {
    GameObject* object = RectTransform::CreateObject("Revive", ui.root());
    object->SetActive(false);  // laid out first, as a template would be
    auto* button = object->AddComponent<Button>();
    auto* revive = object->AddComponent<ReviveButton>();
    GameObject* spinner = RectTransform::CreateObject("Spinner", object->transform());
    revive->loading = spinner->AddComponent<Image>();
    auto* video = object->AddComponent<RewardedVideoButton>();
    object->SetActive(true);
    ui.rt.Step(1.0 / 60);
    // A video is ready at the start, so the button is on and the spinner hidden; the two are
    // expected to be opposite throughout.
    EXPECT_TRUE(button->interactable());
    EXPECT_FALSE(spinner->activeSelf());

    video->ShowVideo();
    Seconds(0.5);
    AdSimulator::Get().CloseRewardedVideo();  // early
    ui.rt.Step(1.0 / 60);
    // No reward for an early close: the game stays over.
    EXPECT_EQ(menus->currentMenu(), MenuType::GAME_OVER_AB1);
    EXPECT_FALSE(button->interactable());  // the next video is still loading
    EXPECT_TRUE(spinner->activeSelf());
    Seconds(0.5);
    EXPECT_NE(spinner->transform()->localEulerAngles().z, 0.0f);  // it turns
    // Together with the half second before, about 1.1 s after the close, by which time the next
    // video has loaded.
    Seconds(0.6);
    EXPECT_FALSE(spinner->activeSelf());
    EXPECT_TRUE(button->interactable());  // loaded again

    video->ShowVideo();
    Seconds(5.1);
    AdSimulator::Get().CloseRewardedVideo();
    ui.rt.Step(1.0 / 60);
    EXPECT_EQ(menus->currentMenu(), MenuType::GAME);
    // The revive section was put into the track, which is what tells a revive from a plain change
    // back to GAME.
    EXPECT_EQ(track->inserted.back(), "Revive@0 backward");
    auto customs = Customs();
    // Reports are in the order of the videos, so the first is the aborted one and the second the
    // completed one.
    ASSERT_EQ(customs.size(), 2u);
    EXPECT_NE(customs[0].find("\"IsCompleted\":false"), std::string::npos);
    EXPECT_NE(customs[1].find("\"IsCompleted\":true"), std::string::npos);
    EXPECT_NE(customs[1].find("\"ButtonName\":\"Revive\""), std::string::npos);
}

TEST_F(ButtonsTest, ShopButtonShowsOnlyPastLevelFourWithAValidShop) {
    // A shop whose one category has three skins, two of them locked.
    auto catalogue = std::make_shared<Tamsor::Shop::ItemsCustom>();
    // The list gets its final size before pointers to its elements are handed to the shop;
    // resizing it later would leave those pointers dangling.
    catalogue->pages.resize(1);
    catalogue->items.resize(3);
    for (int i = 0; i < 3; ++i)
        catalogue->items[i].id = "skin" + std::to_string(i);
    Tamsor::Shop::Shop::Initialize(
        nullptr, {{0, {&catalogue->items[0], &catalogue->items[1], &catalogue->items[2]}}}, catalogue);
    // The button depends on a valid offer, so one is drawn from the new catalogue before the first
    // case.
    Tamsor::Shop::ShopValidator::ResetItems();
    struct Case {
        int level;
        bool shopActive;
        bool shown;
    };
    // Levels 4 and 5 are the two sides of the limit. Level 9 is well past it, so only the
    // switched-off shop can hide the button there.
    const Case cases[] = {{4, true, false}, {5, true, true}, {9, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Prefs::SetInt("levelNumber", c.level);
        RemoteConfigLoader::ShopConfig.IsShopActive = c.shopActive;
        GameObject* o = RectTransform::CreateObject("Shop", ui.root());
        auto* group = o->AddComponent<CanvasGroup>();
        o->AddComponent<ABShopButton>();
        ui.rt.Step(1.0 / 60);
        // Visible means all three together: opaque, usable and catching the pointer.
        EXPECT_EQ(group->alpha == 1.0f && group->interactable && group->blocksRaycasts, c.shown);
        EXPECT_EQ(ABShopButton::ShouldShow(), c.shown);
        Destroy(o);
    }
    // The first skin is owned from the start and the second is now too, leaving only the third. An
    // offer needs two locked items, so the shop is no longer valid and the button hides although
    // level and switch allow it.
    Tamsor::Shop::Shop::UnlockItem(Tamsor::Shop::Shop::Items(0)[1], false, false);  // one locked left
    Tamsor::Shop::ShopValidator::ResetItems();
    RemoteConfigLoader::ShopConfig.IsShopActive = true;
    Prefs::SetInt("levelNumber", 5);
    EXPECT_FALSE(ABShopButton::ShouldShow());
    // The shop is static and was given pointers into this test's catalogue, so it is shut down
    // before the next test.
    Tamsor::Shop::Shop::Shutdown();
}

TEST_F(ButtonsTest, HapticSwitchTogglesThePersistedSettingAndHidesWithoutADevice) {
    // A device that claims support and does nothing, enough for the switch to show itself without
    // real hardware.
    struct Vibrator : HapticDevice {
        bool supported() const override { return true; }
        void Rumble(float, int) override {}
    };
    auto on = SpriteFactory::Icon(IconShape::Check, 16);
    auto off = SpriteFactory::Icon(IconShape::Cross, 16);
    // Builds a fresh button on each call with its image and sprites set before its first frame,
    // since the device check hides or shows it by the end of that frame.
    auto make = [&] {
        GameObject* o = RectTransform::CreateObject("Haptics", ui.root());
        auto* b = o->AddComponent<HapticButton>();
        b->imageIcon = o->AddComponent<Image>();
        b->spriteHapticON = on;
        b->spriteHapticOFF = off;
        return b;
    };
    struct NoRumble : HapticDevice {
        bool supported() const override { return false; }
        void Rumble(float, int) override {}
    };
    // The device has to be in place before the button is made; this first button finds no support
    // and switches its own object off.
    Haptics::SetDevice(std::make_unique<NoRumble>());
    HapticButton* hidden = make();
    ui.rt.Step(1.0 / 60);
    EXPECT_FALSE(hidden->gameObject()->activeSelf());

    Haptics::SetDevice(std::make_unique<Vibrator>());
    HapticButton* b = make();
    ui.rt.Step(1.0 / 60);
    ASSERT_TRUE(b->gameObject()->activeSelf());
    EXPECT_EQ(b->imageIcon->sprite, on);
    b->ChangeHapticState();
    EXPECT_EQ(b->imageIcon->sprite, off);
    // The preference is stored the other way round: 1 means vibration is off, so the enabled query
    // must answer false.
    EXPECT_EQ(Prefs::GetInt("hapticDisable"), 1);
    EXPECT_FALSE(PlayerSettings::HapticEnabled());
    b->ChangeHapticState();
    EXPECT_EQ(Prefs::GetInt("hapticDisable"), 0);
    // The device is global, so it is removed again and does not reach later tests.
    Haptics::SetDevice(nullptr);
}

TEST_F(ButtonsTest, PressedLookAndHoldRelayFollowThePointer) {
    RectTransform* holder = ui.Add("Holder", nullptr, {0, 0}, {600, 600});
    RectTransform* shadow = ui.Add("Shadow", holder, {0, -20}, {300, 120});
    RectTransform* face = ui.Add("Face", holder, {0, 0}, {300, 120});
    face->gameObject()->AddComponent<Image>();
    auto* look = face->gameObject()->AddComponent<MyButtonUI>();
    auto* relay = face->gameObject()->AddComponent<PointerDownUpHandler>();
    int held = 0, downs = 0, ups = 0;
    relay->whilePointerPressed.AddListener(face, [&] { ++held; });
    relay->onPointerDown.AddListener(face, [&] { ++downs; });
    relay->onPointerUp.AddListener(face, [&] { ++ups; });
    // The test assigns no shadow; the component has found its sibling by itself.
    EXPECT_EQ(look->shadow.get(), shadow);

    UiInput::Get().Press({540, 960});
    ui.rt.Step(1.0 / 60);
    // The shadow lies 20 units below the face, and 60 % of 20 is 12.
    EXPECT_NEAR(face->localPosition().y, -12, 1e-3f);  // 60 % of the way onto the shadow
    EXPECT_EQ(downs, 1);
    ui.rt.Run(4);
    // At least 4 and not exactly 4, because the frame of the press itself may count as held too.
    EXPECT_GE(held, 4);
    UiInput::Get().Release();
    ui.rt.Step(1.0 / 60);
    EXPECT_EQ(face->localPosition().y, 0);
    EXPECT_EQ(ups, 1);
    // The count is taken after the release frame, so any further call in the next three frames
    // would show up.
    const int afterRelease = held;
    ui.rt.Run(3);
    EXPECT_EQ(held, afterRelease);

    look->SetInteractable(false);  // the relay only answers an interactable button
    UiInput::Get().Press({540, 960});
    ui.rt.Step(1.0 / 60);
    UiInput::Get().Release();
    ui.rt.Step(1.0 / 60);
    // Still the one press from before: the disabled button kept the relay silent.
    EXPECT_EQ(downs, 1);
}

TEST_F(ButtonsTest, ScoreTextsFollowTheScoreAndTheRecord) {
    RemoteConfigLoader::ResetRecords();
    GameObject* o = RectTransform::CreateObject("Score", ui.root());
    Text* text = o->AddComponent<Text>();
    auto* score = o->AddComponent<ScoreText>();
    GameObject* b = RectTransform::CreateObject("Best", ui.root());
    Text* bestText = b->AddComponent<Text>();
    // The old record is stored before the component is added, so it is there whenever the text
    // first reads it.
    Prefs::SetString("ScoreBestKey", "250");
    auto* best = b->AddComponent<ScoreBestText>();
    ui.rt.Step(1.0 / 60);
    EXPECT_EQ(bestText->text(), "BEST 250");
    // The label shows the second argument, the total of 1250, and not the 5 points just collected.
    score->OnScoreCollected(5, 1250, Vector3::zero);
    EXPECT_EQ(text->text(), "1250");

    // The score object was made after SetUp had already reached game over, so the whole round is
    // played again for it to see the change.
    menus->ChangeMenu(MenuType::START);
    menus->ChangeMenu(MenuType::GAME);
    menus->ChangeMenu(MenuType::GAME_OVER);  // the score variant: the score shakes
    Seconds(0.2);
    const Vector2 shaken = static_cast<RectTransform*>(o->transform())->anchoredPosition();
    EXPECT_GT(shaken.magnitude(), 0.0f);
    menus->ChangeMenu(MenuType::START);
    // Going back to START in the middle of the shake must put the text exactly in its place, with
    // no leftover offset.
    EXPECT_EQ(static_cast<RectTransform*>(o->transform())->anchoredPosition(), Vector2(0, 0));

    // Equalling the record is not beating it: 250 against 250 must start no animation, even after
    // a second.
    best->OnNewBestScore(250, 250);  // no record: white, unchanged, still
    EXPECT_EQ(bestText->text(), "BEST 250");
    Seconds(1);
    EXPECT_EQ(bestText->color(), Color::white);
    EXPECT_EQ(b->transform()->localScale(), Vector3::one);

    best->OnNewBestScore(300, 250);
    // The old record stays up at first; the new wording only arrives while the animation runs.
    EXPECT_EQ(bestText->text(), "BEST 250");
    Seconds(0.75);
    EXPECT_EQ(bestText->text(), "NEW BEST");
    EXPECT_NEAR(bestText->color().b, 0.0157f, 0.01f);  // yellow
    // At 0.75 s the text is enlarged, and 0.7 s later, at 1.45 s, it is back within 0.05 of its
    // normal size.
    EXPECT_GT(b->transform()->localScale().x, 1.1f);
    Seconds(0.7);
    EXPECT_NEAR(b->transform()->localScale().x, 1.0f, 0.05f);
}
