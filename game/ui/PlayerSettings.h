#pragma once
// The player's two switches, sound and haptics, as the settings panel reads and writes them:
// the sound and haptic managers' persisted switches ("soundDisable", "hapticDisable"); whether
// the device can vibrate at all decides whether the haptics switch is offered.
namespace game {

struct PlayerSettings {
    static bool SoundEnabled();
    static void SetSoundEnabled(bool enabled);
    static bool HapticEnabled();
    static void SetHapticEnabled(bool enabled);
    static bool HapticAvailable();
};

}  // namespace game
