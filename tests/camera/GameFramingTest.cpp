// The camera in the shipped game scene: from the title screen through a run, the knife stays
// inside the middle 60 percent of a portrait picture and the track ahead of it stays in view; a
// death blends into the death profile around the dead knife, and a restart aims at the new knife
// with the resetting profile before following it again.
#include "CameraFixture.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "flow/TempSaves.h"
#include "game/camera/CameraProfilesManager.h"
#include "game/camera/FramingMeter.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/flow/GameBoot.h"
#include "game/flow/LevelKnife.h"
#include "game/flow/MenuManager.h"
#include "game/knife/DrawKnifeWhorlix.h"
#include "publisher/PublisherFixture.h"

using namespace game;
using namespace cameratest;

namespace {
// Where a point falls in the main camera's picture (0..1 each way, z the distance ahead).
Vector3 Seen(Vector3 world) {
    Camera* camera = Camera::main();
    return camera ? camera->WorldToViewportPoint(world) : Vector3(-1, -1, -1);
}

bool InMiddle(Vector3 vp, float margin) {
    return vp.z > 0 && vp.x >= margin && vp.x <= 1 - margin && vp.y >= margin && vp.y <= 1 - margin;
}

struct GameFramingTest : PublisherFixture {
    flowtest::TempSaves saves;
    std::shared_ptr<ScriptedInput> script = std::make_shared<ScriptedInput>();
    void SetUp() override {
        PublisherFixture::SetUp();
        RemoteConfigLoader::ResetRecords();
        Input::UseScript(script);
        Configure(Settings()).AnswerConsent(true);
    }
    void TearDown() override {
        Input::UseScript(nullptr);
        RemoteConfigLoader::ResetRecords();
        PublisherFixture::TearDown();
    }

    void Frame() { rt.Step(1.0 / 60); }
    void Tap() {
        script->Push(InputEvent::PointerDown(Vector2(270, 480)));
        Frame();
        script->Push(InputEvent::PointerUp(Vector2(270, 480)));
        Frame();
    }
    // The game-over screen in whichever variant is in force.
    static bool GameOver() {
        MenuManager* menus = MenuManager::instance;
        return menus && menus->currentMenu() == menus->GetMenuType(MenuType::GAME_OVER);
    }
    static bool Ready() { return LevelKnife::Main() && LevelKnife::Main()->readyToJump(); }
    static Vector3 Knife() { return LevelKnife::Main()->centerOfMass()->position(); }
    // Until the start section has arrived with its knife, then one more second for the camera
    // to settle on it.
    void WaitForTheKnife() {
        for (int i = 0; i < 600 && !Ready(); ++i)
            Frame();
        ASSERT_TRUE(Ready());
        for (int i = 0; i < 60; ++i)
            Frame();
    }
    // Rides `frames` frames checking the knife, and the track 12 units ahead of it, every frame.
    void Ride(int frames) {
        int knifeOutside = 0, aheadOutside = 0;
        for (int i = 0; i < frames; ++i) {
            Frame();
            ASSERT_NE(LevelKnife::Main(), nullptr) << "frame " << i;
            const Vector3 knife = Seen(Knife()), ahead = Seen(Knife() + Vector3(0, 0, 12));
            if (!InMiddle(knife, 0.2f) && knifeOutside++ < 3)
                ADD_FAILURE() << "frame " << i << ": knife at " << knife.x << ", " << knife.y;
            if (!InMiddle(ahead, 0.0f) && aheadOutside++ < 3)
                ADD_FAILURE() << "frame " << i << ": track ahead at " << ahead.x << ", " << ahead.y;
        }
    }
};
}  // namespace

TEST_F(GameFramingTest, KnifeStaysInTheMiddleOfAPortraitPictureThroughARun) {
    ASSERT_TRUE(StartGame());
    WaitForTheKnife();
    EXPECT_TRUE(InMiddle(Seen(Knife()), 0.2f));
    EXPECT_TRUE(InMiddle(Seen(Knife() + Vector3(0, 0, 12)), 0.0f));
    Tap();
    ASSERT_EQ(MenuManager::instance->currentMenu(), MenuType::GAME);
    Ride(480);
    // The report line's meter saw the same: every frame of the free knife framed.
    ASSERT_NE(FramingMeter::main, nullptr);
    EXPECT_GT(FramingMeter::main->framesMeasured(), 480);
    EXPECT_EQ(FramingMeter::main->framesFramed(), FramingMeter::main->framesMeasured());
}

TEST_F(GameFramingTest, DeathBlendsIntoTheDeathProfileAndARestartFollowsTheNewKnife) {
    ASSERT_TRUE(StartGame());
    WaitForTheKnife();
    Tap();
    Ride(120);
    auto* knife = dynamic_cast<DrawKnifeWhorlix*>(LevelKnife::Main());
    ASSERT_NE(knife, nullptr);
    CameraController* rig = CameraController::main;
    CameraProfilesManager* profiles = CameraProfilesManager::instance;
    ASSERT_TRUE(rig && profiles);

    ASSERT_TRUE(knife->Kill(100, KillerType::WALL));  // as a wall would
    Frame();
    EXPECT_EQ(rig->currentProfileRef(), profiles->deathProfile);
    const CameraHandler& h = *rig->EveryCameras.at(0);
    EXPECT_TRUE(h.targets.empty());
    EXPECT_GT(h.timerVibrations, 0.0f);
    Vector3 before = h.transform()->position();
    float largest = 0.0f;
    for (int i = 0; i < 50 && !GameOver(); ++i) {
        Frame();
        largest = std::max(largest, (h.transform()->position() - before).magnitude());
        before = h.transform()->position();
        EXPECT_TRUE(InMiddle(Seen(Knife()), 0.2f)) << "frame " << i;
    }
    // The rider stopped at 12 units a second; the shake adds at most its amplitude each way.
    EXPECT_LT(largest, 12.0f / 60.0f + 2.0f * 0.3f * std::sqrt(3.0f));
    for (int i = 0; i < 60 && !GameOver(); ++i)
        Frame();
    ASSERT_TRUE(GameOver());
    EXPECT_LT(h.smoothPosVibration.magnitude(), 1e-3f);  // the shake has eased out

    // A touch restarts: aimed at where the new knife will stand, then following it.
    Tap();
    EXPECT_EQ(rig->currentProfileRef(), profiles->resetingProfile);
    ASSERT_EQ(h.positions.size(), 1u);
    WaitForTheKnife();
    EXPECT_EQ(rig->currentProfileRef(), profiles->mainProfile);
    ASSERT_EQ(h.targets.size(), 1u);
    EXPECT_EQ(h.targets[0].get(), LevelKnife::Main()->centerOfMass());
    EXPECT_TRUE(InMiddle(Seen(Knife()), 0.2f));
}
