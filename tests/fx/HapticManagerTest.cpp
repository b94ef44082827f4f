// The haptic manager: the first-launch switch, priorities with quiet times and the per-platform
// spacing of vibrations.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"
#include "engine/storage/Prefs.h"
#include "fx/FxTestSupport.h"
#include "game/fx/HapticManager.h"

using namespace engine;
using namespace game;

namespace {
struct CountingDevice : HapticDevice {
    // Points into the scene, because the device itself is handed over to Haptics. It must be set
    // before the first Rumble, and the list must outlive the device.
    std::vector<float>* strengths;
    bool supported() const override { return true; }
    void Rumble(float s, int) override { strengths->push_back(s); }
};

struct HapticScene {
    explicit HapticScene(RuntimePlatform platform) : previous(Application::platform()) {
        Application::SetPlatform(platform);
        auto device = std::make_unique<CountingDevice>();
        device->strengths = &played;
        Haptics::SetDevice(std::move(device));
        // Marks the first launch as done before the manager exists. Otherwise the manager would
        // switch haptics off as it starts and undo the next line.
        Prefs::SetInt("hapticInit", 1);
        HapticManager::SetHapticEnable(true);
        manager = GameObject::Create("Haptics")->AddComponent<HapticManager>();
    }
    ~HapticScene() {
        // Removes the device while the list it writes to is still alive; members are destroyed
        // only after this body. The platform is global too, so it is put back for later tests.
        Haptics::SetDevice(nullptr);
        Application::SetPlatform(previous);
    }
    RuntimePlatform previous;
    fxtest::TempSaves saves;
    Runtime rt;
    std::vector<float> played;
    HapticManager* manager = nullptr;
};
}  // namespace

TEST(HapticManagerTest, TheFirstLaunchSwitchesHapticsOffOnce) {
    fxtest::TempSaves saves;
    {
        Runtime rt;
        GameObject::Create("Haptics")->AddComponent<HapticManager>();
        EXPECT_FALSE(HapticManager::hapticEnable());
        // The stored flag is inverted: 1 means haptics are off.
        EXPECT_EQ(Prefs::GetInt("hapticDisable"), 1);
        EXPECT_EQ(Prefs::GetInt("hapticInit"), 1);
        HapticManager::SetHapticEnable(true);  // the player turns them on
    }
    // The saved hapticInit is what tells the second manager that this is not a first launch, so
    // the player's choice stands.
    saves.Relaunch();
    Runtime rt;
    GameObject::Create("Haptics")->AddComponent<HapticManager>();
    EXPECT_TRUE(HapticManager::hapticEnable());
}

TEST(HapticManagerTest, RequestsRespectQuietTimesByPriorityAndTheMinimumInterval) {
    // Each step: advance to `at` seconds, then ask; the table says whether the device rumbles.
    struct Step {
        float at;
        HapticPattern preset;
        int priority;
        float wait;
        bool plays;
    };
    struct Case {
        const char* name;
        RuntimePlatform platform;
        std::vector<Step> steps;
    };
    using P = HapticPattern;
    // Refused requests must not restart any clock. In the first case 0.13 s is refused, yet 0.16 s
    // plays because it is 0.06 s after the last tap that played. In the third, the success at 0.10
    // s blocks until 1.10 s, equal priority included, and the warning refused at 0.60 s does not
    // stretch that to 1.60 s.
    const Case cases[] = {
        {"Android taps are 0.05 s apart",
         RuntimePlatform::Android,
         {{0.10f, P::LightImpact, 10, 0, true},
          {0.13f, P::LightImpact, 10, 0, false},
          {0.16f, P::LightImpact, 10, 0, true}}},
        {"a heavier priority plays at once",
         RuntimePlatform::Android,
         {{0.10f, P::LightImpact, 10, 0, true},
          {0.11f, P::HeavyImpact, 20, 0, true},
          {0.12f, P::LightImpact, 10, 0, false}}},
        {"a success blocks priority 100 and below for its wait",
         RuntimePlatform::Android,
         {{0.10f, P::Success, 100, 1, true},
          {0.60f, P::Warning, 100, 1, false},
          {0.80f, P::HeavyImpact, 50, 0, false},
          {1.12f, P::Warning, 100, 1, true}}},
        {"iPhone spacing is 0.01 s",
         RuntimePlatform::IPhonePlayer,
         {{0.10f, P::LightImpact, 10, 0, true}, {0.12f, P::LightImpact, 10, 0, true}}},
        {"no spacing elsewhere, but not twice in one instant",
         RuntimePlatform::LinuxPlayer,
         {{0.10f, P::LightImpact, 10, 0, true},
          {0.10f, P::LightImpact, 10, 0, false},
          {0.11f, P::LightImpact, 10, 0, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HapticScene s(c.platform);
        size_t expected = 0;
        for (const Step& step : c.steps) {
            // Time adds up in steps of 0.01 s, so the small tolerance keeps rounding from causing
            // an extra step. Two steps with the same time run no frame between them, which gives
            // the same-instant case.
            while (Time::time() < step.at - 1e-4f)
                s.rt.Run(1, 0.01);
            s.manager->Vibrate(step.preset, step.priority, step.wait);
            expected += step.plays ? 1 : 0;
            EXPECT_EQ(s.played.size(), expected) << "at " << step.at;
        }
    }
}

TEST(HapticManagerTest, SwitchedOffNothingVibrates) {
    HapticScene s(RuntimePlatform::Android);
    HapticManager::SetHapticEnable(false);
    s.manager->HeavyImpact(100);
    // Asks for a wait of 1 s, so a request that got through would show in timeToWait below.
    s.manager->Vibrate(HapticPattern::Success, 100, 1);
    EXPECT_TRUE(s.played.empty());
    EXPECT_EQ(s.manager->timeToWait, 0.0f);  // a refused request leaves no quiet time
}
