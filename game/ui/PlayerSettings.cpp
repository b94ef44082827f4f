/*
 * Forwards the settings switches to the sound and haptic managers and keeps no state of its own.
 * Device support is a separate question: HapticEnabled does not take it into account.
 */
#include "game/ui/PlayerSettings.h"

#include "engine/platform/Haptics.h"
#include "game/fx/HapticManager.h"
#include "game/fx/SoundManager.h"

namespace game {

bool PlayerSettings::SoundEnabled() {
    return SoundManager::soundEnable();
}

void PlayerSettings::SetSoundEnabled(bool enabled) {
    SoundManager::SetSoundEnable(enabled);
}

bool PlayerSettings::HapticEnabled() {
    return HapticManager::hapticEnable();
}

void PlayerSettings::SetHapticEnabled(bool enabled) {
    HapticManager::SetHapticEnable(enabled);
}

bool PlayerSettings::HapticAvailable() {
    return engine::Haptics::IsSupported();
}

}  // namespace game
