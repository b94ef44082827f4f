#include "game/ui/PlayerSettings.h"

#include "engine/platform/Haptics.h"
#include "engine/storage/Prefs.h"
#include "game/flow/MyConstants.h"

namespace game {

using engine::Prefs;

bool PlayerSettings::SoundEnabled() {
    return Prefs::GetInt(MyConstants::SavedKeyNames::soundDisable, 0) == 0;
}

void PlayerSettings::SetSoundEnabled(bool enabled) {
    Prefs::SetInt(MyConstants::SavedKeyNames::soundDisable, enabled ? 0 : 1);
}

bool PlayerSettings::HapticEnabled() {
    return Prefs::GetInt(MyConstants::SavedKeyNames::hapticDisable, 0) == 0;
}

void PlayerSettings::SetHapticEnabled(bool enabled) {
    Prefs::SetInt(MyConstants::SavedKeyNames::hapticDisable, enabled ? 0 : 1);
}

bool PlayerSettings::HapticAvailable() {
    return engine::Haptics::IsSupported();
}

}  // namespace game
