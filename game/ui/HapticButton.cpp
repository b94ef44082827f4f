/*
 * Keeps the haptics icon in step with the player's setting: Start draws it once, and each press
 * flips the setting and draws it again.
 */
#include "game/ui/HapticButton.h"

#include "engine/assets/ActionRegistry.h"
#include "engine/assets/ComponentRegistry.h"
#include "game/ui/PlayerSettings.h"

namespace game {

REGISTER_COMPONENT(HapticButton);
REGISTER_ACTION(HapticButton, "ChangeHapticState", &HapticButton::ChangeHapticState);

void HapticButton::Start() {
    // The object is switched off here, so there is no icon to draw and Refresh is skipped.
    if (hideWithoutHaptics && !PlayerSettings::HapticAvailable()) {
        gameObject()->SetActive(false);
        return;
    }
    Refresh();
}

void HapticButton::ChangeHapticState() {
    PlayerSettings::SetHapticEnabled(!PlayerSettings::HapticEnabled());
    Refresh();
}

void HapticButton::Refresh() {
    if (imageIcon) imageIcon->sprite = PlayerSettings::HapticEnabled() ? spriteHapticON : spriteHapticOFF;
}

}  // namespace game
