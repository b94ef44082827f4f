// The camera in the shipped game scene: from the title screen through a run, the knife stays
// inside the middle 60 percent of a portrait picture and the track ahead of it stays in view.

#include "CameraFixture.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "flow/TempSaves.h"
#include "game/camera/FramingMeter.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/flow/GameBoot.h"
#include "game/flow/LevelKnife.h"
#include "game/flow/MenuManager.h"
#include "publisher/PublisherFixture.h"

using namespace game;
using namespace cameratest;

namespace {
struct GameFramingTest : PublisherFixture {
    flowtest::TempSaves saves;
    std::shared_ptr<ScriptedInput> script = std::make_shared<ScriptedInput>();
    void SetUp() override {
        PublisherFixture::SetUp();
        RemoteConfigLoader::ResetRecords();
        Input::UseScript(script);
    }
    void TearDown() override {
        Input::UseScript(nullptr);
        RemoteConfigLoader::ResetRecords();
        PublisherFixture::TearDown();
    }
};

// Where the knife's centre of mass, and a point `ahead` units further along the track, fall in
// the main camera's picture (0..1 each way).
struct Seen {
    Vector3 knife, ahead;
};
bool Look(Seen& out, float ahead) {
    Camera* camera = Camera::main();
    LevelKnife* knife = LevelKnife::Main();
    if (!camera || !knife || !knife->centerOfMass()) return false;
    const Vector3 p = knife->centerOfMass()->position();
    out.knife = camera->WorldToViewportPoint(p);
    out.ahead = camera->WorldToViewportPoint(p + Vector3(0, 0, ahead));
    return true;
}

bool InMiddle(Vector3 vp, float margin) {
    return vp.z > 0 && vp.x >= margin && vp.x <= 1 - margin && vp.y >= margin && vp.y <= 1 - margin;
}

// Plays level 0 from start-up: waits for the knife, checks the title view, taps, and rides.
void PlayLevel(Runtime& rt, ScriptedInput& script) {
    auto frame = [&rt] { rt.Step(1.0 / 60); };
    ASSERT_TRUE(StartGame());
    auto ready = [] { return LevelKnife::Main() && LevelKnife::Main()->readyToJump(); };
    for (int i = 0; i < 600 && !ready(); ++i)
        frame();
    ASSERT_TRUE(ready());
    // The camera settles on the start section's rail while the title is up.
    for (int i = 0; i < 60; ++i)
        frame();
    Seen seen;
    ASSERT_TRUE(Look(seen, 12));
    EXPECT_TRUE(InMiddle(seen.knife, 0.2f)) << seen.knife.x << ", " << seen.knife.y;
    EXPECT_TRUE(InMiddle(seen.ahead, 0.0f)) << seen.ahead.x << ", " << seen.ahead.y;

    script.Push(InputEvent::PointerDown(Vector2(270, 480)));
    frame();
    script.Push(InputEvent::PointerUp(Vector2(270, 480)));
    frame();
    ASSERT_EQ(MenuManager::instance->currentMenu(), MenuType::GAME);
    int outside = 0, aheadOutside = 0;
    for (int i = 0; i < 480; ++i) {
        frame();
        ASSERT_TRUE(Look(seen, 12)) << "frame " << i;
        if (!InMiddle(seen.knife, 0.2f)) {
            if (outside++ < 3)
                ADD_FAILURE() << "frame " << i << ": knife at " << seen.knife.x << ", " << seen.knife.y;
        }
        if (!InMiddle(seen.ahead, 0.0f)) {
            if (aheadOutside++ < 3)
                ADD_FAILURE() << "frame " << i << ": track ahead at " << seen.ahead.x << ", " << seen.ahead.y;
        }
    }
    // The report line's meter saw the same: every frame of the free knife framed.
    ASSERT_NE(FramingMeter::main, nullptr);
    EXPECT_GT(FramingMeter::main->framesMeasured(), 480);
    EXPECT_EQ(FramingMeter::main->framesFramed(), FramingMeter::main->framesMeasured());
}
}  // namespace

TEST_F(GameFramingTest, KnifeStaysInTheMiddleOfAPortraitPictureThroughARun) {
    Configure(Settings()).AnswerConsent(true);
    PlayLevel(rt, *script);
}
