// Frame pacing and the physics step per platform.
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "game/flow/FpsController.h"
#include "game/flow/TimeManager.h"

using namespace game;

// Both components sit on one object and get one frame to act on each simulated platform. Android
// changes pacing and physics, the iPhone and editor rows change pacing only, and the Linux player
// keeps everything it was given.
TEST(PlatformSettings, EachPlatformGetsItsPacingAndOnlyAndroidItsPhysicsStep) {
    struct Case {
        RuntimePlatform platform;
        int targetFps;  // -1: left as it was
        int vSyncCount;
        float fixedStep;
        float maximumFrame;
    };
    const Case cases[] = {
        {RuntimePlatform::Android, 30, 1, 0.034f, 0.17f},
        {RuntimePlatform::IPhonePlayer, 45, 2, 0.02f, 0.25f},
        {RuntimePlatform::LinuxEditor, 50, 0, 0.02f, 0.25f},
        {RuntimePlatform::LinuxPlayer, -1, 3, 0.02f, 0.25f},
    };
    // The platform, frame rate and vSync count are set outside the runtime and so are put back at
    // the end. The loop uses EXPECT rather than ASSERT, so a failed check doesn't return early and
    // skip that.
    const RuntimePlatform original = Application::platform();
    for (const Case& c : cases) {
        SCOPED_TRACE(Application::PlatformName(c.platform));
        Application::SetPlatform(c.platform);
        Application::SetTargetFrameRate(-1);
        // No row's settings contain 3, so the Linux player row, which expects 3, shows that the
        // count was left alone.
        QualitySettings::SetVSyncCount(3);
        Runtime rt;
        Time::SetFixedDeltaTime(0.02f);  // as the scene authors it
        Time::SetMaximumDeltaTime(0.25f);
        {
            ConstructionScope scope;  // authored values are in place before creation
            GameObject* settings = GameObject::Create("Settings");
            scope.SetRoot(settings);
            auto* fps = settings->AddComponent<FpsController>();
            // The three platforms get different pairs, 30 and 1, 45 and 2, 50 and 0, so a value
            // taken from the wrong platform's fields fails the check.
            fps->TargetFpsAndroid = 30;
            fps->vSyncCountAndroid = 1;
            fps->TargetFpsIOS = 45;
            fps->vSyncCountIOS = 2;
            fps->TargetFpsEditor = 50;
            fps->vSyncCountEditor = 0;
            settings->AddComponent<TimeManager>();
        }
        rt.Step(1.0 / 60);
        EXPECT_EQ(Application::targetFrameRate(), c.targetFps);
        EXPECT_EQ(QualitySettings::vSyncCount(), c.vSyncCount);
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), c.fixedStep);
        EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), c.maximumFrame);
    }
    Application::SetPlatform(original);
    Application::SetTargetFrameRate(-1);
    QualitySettings::SetVSyncCount(0);
}
