// Backgrounds: which theme shows for a level in each scheme, the colour transitions, the scenery
// track's sections, and night mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/storage/Prefs.h"
#include "fx/FxTestSupport.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/fx/BackgroundManager.h"
#include "game/track/PathElement.h"
#include "game/track/Section.h"
#include "game/track/TrackRider.h"
#include "game/util/MyLib.h"

using namespace engine;
using namespace game;

namespace {
void ExpectColor(Color got, Color expected, float tol = 1e-3f) {
    EXPECT_NEAR(got.r, expected.r, tol);
    EXPECT_NEAR(got.g, expected.g, tol);
    EXPECT_NEAR(got.b, expected.b, tol);
}

// The game's background manager (its shipped sets) with a main camera, at a zoning index.
struct BackgroundScene {
    explicit BackgroundScene(int zoningPoolIndex, bool withPath = false) {
        RemoteConfigLoader::ResetRecords();
        RemoteConfigLoader::VisualConfig.ZoningPoolIndex = zoningPoolIndex;
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        manager = GameObject::Create("Backgrounds")->AddComponent<BackgroundManager>();
        manager->m_BackgroundsData = {Assets::Load<BackgroundsData>("backgrounds/bgset_default"),
                                      Assets::Load<BackgroundsData>("backgrounds/bgset_zoning")};
        if (withPath) manager->pathRef = Assets::Load<Template>("backgrounds/tpl_background_path");
    }
    ~BackgroundScene() {
        TrackRider::standIn.Reset();
        RemoteConfigLoader::ResetRecords();
    }
    fxtest::TempSaves saves;
    Runtime rt;
    Camera* camera = nullptr;
    BackgroundManager* manager = nullptr;
};
}  // namespace

TEST(BackgroundTest, TheThemeFollowsTheLevelOrTheZoneNumberWithOneSecondTransitions) {
    struct Case {
        const char* name;
        int zoningPoolIndex;
        int levelNumber, backgroundNumber;
        int set;                   // the set in use
        const char *shown, *next;  // before and after the number goes up by one
    };
    const Case cases[] = {
        {"default scheme: level 7 of 5 backgrounds", 0, 7, 0, 0, "bg_snow", "bg_canyon"},
        {"zoning scheme: the zone number, not the level", 1, 7, 4, 1, "bg_desert", "bg_snow"},
        {"an index beyond the sets falls back to set 0", 5, 3, 0, 0, "bg_canyon", "bg_lagoon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BackgroundScene s(c.zoningPoolIndex);
        Prefs::SetInt("levelNumber", c.levelNumber);
        Prefs::SetInt("backgroundNumber", c.backgroundNumber);
        s.rt.Run(61);
        EXPECT_EQ(s.manager->m_BackgroundsIndex, c.set);
        Background* bg = s.manager->currentBackground();
        ASSERT_NE(bg, nullptr);
        EXPECT_EQ(bg->name(), c.shown);
        EXPECT_EQ(RenderSettings::skybox(), bg->skyboxMat);
        ExpectColor(s.camera->backgroundColor, bg->backgroundColor);
        ExpectColor(RenderSettings::fogColor(), bg->backgroundColor);
        ExpectColor(bg->skyboxMat->color(), bg->backgroundColor);
        for (size_t i = 0; i < bg->materials.size(); ++i)
            ExpectColor(bg->materials[i]->color(), bg->materialsColors[i]);

        // A finish in the default scheme moves the level on; in the zoning scheme the gauge moves
        // the zone number on. Either way the theme follows with the colours applied.
        if (c.zoningPoolIndex == 1)
            s.manager->SetBackgroundNumber(s.manager->backgroundNumber() + 1);
        else
            Prefs::SetInt("levelNumber", c.levelNumber + 1);
        Background* next = s.manager->currentBackground();
        EXPECT_EQ(next->name(), c.next);
        const Color from = s.camera->backgroundColor;
        next->ApplyColors(5.0f);  // the argument never changes the 1 s
        s.rt.Run(30);
        const float half = s.camera->backgroundColor.r;  // on its way, neither end yet
        EXPECT_GT(std::fabs(half - from.r), 0.01f);
        EXPECT_GT(std::fabs(half - next->backgroundColor.r), 0.01f);
        EXPECT_LT(std::fabs(half - from.r), std::fabs(next->backgroundColor.r - from.r));
        s.rt.Run(31);
        ExpectColor(s.camera->backgroundColor, next->backgroundColor);
        ExpectColor(RenderSettings::fogColor(), next->backgroundColor);
    }
}

TEST(BackgroundTest, TheBackgroundNumberIsWrittenOnlyWhenItChangesAndNeverBelowZero) {
    BackgroundScene s(1);
    s.manager->SetBackgroundNumber(0);  // the number read is 0 already
    EXPECT_FALSE(Prefs::HasKey("backgroundNumber"));
    s.manager->SetBackgroundNumber(-1);
    EXPECT_FALSE(Prefs::HasKey("backgroundNumber"));
    s.manager->SetBackgroundNumber(2);
    EXPECT_EQ(Prefs::GetInt("backgroundNumber"), 2);
    Prefs::SetInt("backgroundNumber", -4);  // a stored value out of range still picks one
    EXPECT_EQ(s.manager->currentBackground()->name(), "bg_desert");
}

TEST(BackgroundTest, TheSceneryTrackCyclesTheThemesSectionsAndIsRebuiltOnlyOnTheReward) {
    BackgroundScene s(1, true);
    GameObject* rider = GameObject::Create("Rider");
    TrackRider::standIn = rider;
    Prefs::SetInt("backgroundNumber", 0);  // meadow: hills, forest, rocks
    s.rt.Run(5);
    AdvancedPath* path = s.manager->backgroundPath();
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->gameObject()->name(), "BackgroundPath");
    ASSERT_GE(path->count(), 4);
    // Front and back, every section follows the one before it in the theme's cycle.
    const std::vector<std::string> cycle = {"SECTION_sec_bg_hills", "SECTION_sec_bg_forest",
                                            "SECTION_sec_bg_rocks"};
    auto names = [&] {
        std::vector<std::string> out;
        for (auto& e : s.manager->backgroundPath()->path)
            out.push_back(e->section->gameObject()->name());
        return out;
    };
    auto follows = [](const std::vector<std::string>& chain, const std::vector<std::string>& order) {
        for (size_t i = 0; i + 1 < chain.size(); ++i) {
            auto at = std::find(order.begin(), order.end(), chain[i]);
            if (at == order.end() || chain[i + 1] != order[(at - order.begin() + 1) % order.size()])
                return false;
        }
        return true;
    };
    EXPECT_TRUE(follows(names(), cycle));

    // The next and the previous sections, by the track's counters.
    path->sectionNumber = 7;
    EXPECT_EQ(s.manager->GetNextSection(*path).name(), "sec_bg_forest");  // 7 mod 3 = 1
    const int c = path->count();
    EXPECT_EQ("SECTION_" + s.manager->GetPrevSection(*path).name(), cycle[MyLib::LoopIndex(7 - c - 1, 3)]);

    // A completed world raises the number at once; the track changes when the reward is taken.
    Ref<GameObject> before(path->gameObject());
    s.manager->SetBackgroundNumber(1);  // desert: rocks, hills
    s.rt.Run(1);
    EXPECT_TRUE(before);
    s.manager->OnRewardCollected();
    s.rt.Run(5);
    EXPECT_FALSE(before);
    ASSERT_NE(s.manager->backgroundPath(), nullptr);
    EXPECT_GE(names().size(), 3u);
    EXPECT_TRUE(follows(names(), {"SECTION_sec_bg_rocks", "SECTION_sec_bg_hills"}));
}

TEST(BackgroundTest, NightModeSwitchesSkyAndFogAndASecondCallGoesOnFromThere) {
    BackgroundScene s(0);
    Prefs::SetInt("levelNumber", 0);
    s.rt.Run(61);
    Background* bg = s.manager->currentBackground();
    auto sky = bg->skyboxMat;
    EXPECT_FLOAT_EQ(sky->GetFloat("_Blend"), 1.0f);
    s.manager->ActivateNightMode(3.0f, true);
    s.rt.Run(180);
    ExpectColor(sky->color(), Color::white);
    ExpectColor(RenderSettings::fogColor(), bg->skyboxColor);
    EXPECT_NEAR(sky->GetFloat("_Blend"), 0.0f, 1e-4f);

    s.manager->ActivateNightMode(3.0f, false);
    s.rt.Run(90);  // half way back, then on again: it turns round where it is
    const float blend = sky->GetFloat("_Blend");
    EXPECT_GT(blend, 0.2f);
    EXPECT_LT(blend, 0.8f);
    s.manager->ActivateNightMode(3.0f, true);
    s.rt.Run(1);
    EXPECT_LT(sky->GetFloat("_Blend"), blend);  // no jump, and the day tween no longer pulls
    s.rt.Run(180);
    EXPECT_NEAR(sky->GetFloat("_Blend"), 0.0f, 1e-4f);
    ExpectColor(RenderSettings::fogColor(), bg->skyboxColor);
    // The next level's day colours undo the night (the game does it at its next reset).
    s.manager->ActivateNightMode(0.0f, false);
    s.rt.Run(2);
    EXPECT_FLOAT_EQ(sky->GetFloat("_Blend"), 1.0f);
}
