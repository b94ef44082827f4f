/*
 * Flips the stored sound setting and then picks the icon by reading that setting back, so the
 * button holds no on/off state of its own.
 */
#include "game/ui/SoundButton.h"

#include "engine/assets/ActionRegistry.h"
#include "engine/assets/ComponentRegistry.h"
#include "game/ui/PlayerSettings.h"

namespace game {

REGISTER_COMPONENT(SoundButton);
REGISTER_ACTION(SoundButton, "ChangeSoundState", &SoundButton::ChangeSoundState);

void SoundButton::ChangeSoundState() {
    PlayerSettings::SetSoundEnabled(!PlayerSettings::SoundEnabled());
    Refresh();
}

void SoundButton::Refresh() {
    if (imageIcon) imageIcon->sprite = PlayerSettings::SoundEnabled() ? spriteSoundON : spriteSoundOFF;
}

}  // namespace game
