// Haptic presets: each plays its fixed rumble on a device that has one, nothing elsewhere, and
// the development log shows every pattern.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"

using namespace engine;

namespace {
struct FakeDevice : HapticDevice {
    bool has = true;
    std::vector<std::pair<float, int>>* played;
    bool supported() const override { return has; }
    void Rumble(float s, int ms) override { played->push_back({s, ms}); }
};
}  // namespace

TEST(HapticsTest, PresetsPlayOnADeviceAndLogInDevelopment) {
    std::vector<std::pair<float, int>> played;
    auto device = std::make_unique<FakeDevice>();
    device->played = &played;
    FakeDevice* raw = device.get();
    Haptics::SetDevice(std::move(device));
    ASSERT_TRUE(Haptics::IsSupported());

    struct Case {
        HapticPattern pattern;
        float strength;
        int ms;
    };
    const Case cases[] = {{HapticPattern::Success, 0.6f, 120},
                          {HapticPattern::Warning, 0.8f, 250},
                          {HapticPattern::LightImpact, 0.3f, 20},
                          {HapticPattern::MediumImpact, 0.55f, 35},
                          {HapticPattern::HeavyImpact, 0.9f, 50}};
    LogCapture log;
    for (const Case& c : cases)
        Haptics::Play(c.pattern);
    ASSERT_EQ(played.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(played[i].first, cases[i].strength);
        EXPECT_EQ(played[i].second, cases[i].ms);
    }
    EXPECT_TRUE(log.lines().empty());  // the log is off by default

    Haptics::SetLogEnabled(true);
    raw->has = false;
    Haptics::Play(HapticPattern::HeavyImpact);
    EXPECT_EQ(played.size(), 5u);  // nothing reaches a device without haptics
    EXPECT_EQ(log.Texts(),
              std::vector<std::string>{"Haptics: HeavyImpact strength 0.9 for 50 ms (no haptic device)"});
    Haptics::SetLogEnabled(false);

    // With SDL's device on this machine (none in a headless run) a play must not fail.
    Haptics::SetDevice(nullptr);
    Haptics::Play(HapticPattern::LightImpact);
    Haptics::Shutdown();
}
