#pragma once
// Haptics: the five vibration presets the game plays, each one rumble of a fixed strength and
// length, through SDL's haptic device (a phone's vibrator) or, failing that, a game controller's
// rumble. The device is looked for on first use; without one IsSupported() is false and Play
// does nothing. Whether and when to vibrate (the player's switch, priorities, spacing) is the
// game's business.
//
// With the development log on, every Play writes the preset, its strength and length (and
// whether a device took it) to the log.
#include <functional>
#include <memory>

namespace engine {

enum class HapticPattern { Success, Warning, LightImpact, MediumImpact, HeavyImpact };

struct HapticPreset {
    float strength;  // 0..1
    int milliseconds;
};

// Something that rumbles. The SDL one is used unless another is installed (tests).
class HapticDevice {
public:
    virtual ~HapticDevice() = default;
    virtual bool supported() const = 0;
    virtual void Rumble(float strength, int milliseconds) = 0;
};

class Haptics {
public:
    static bool IsSupported();
    static void Play(HapticPattern pattern);
    static HapticPreset Preset(HapticPattern pattern);
    static const char* Name(HapticPattern pattern);

    static void SetLogEnabled(bool enabled);
    static bool logEnabled();

    // Replaces the device (nullptr: look for the SDL one again on next use).
    static void SetDevice(std::unique_ptr<HapticDevice> device);
    // Closes the SDL device (before SDL quits).
    static void Shutdown();
};

}  // namespace engine
