/*
 * Puts an optional advert in front of the base class's restart and ignores the callback's bool.
 */
#include "game/ui/ButtonLoseIt.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/publisher/Zephrin.h"

namespace game {

REGISTER_COMPONENT(ButtonLoseIt);

void ButtonLoseIt::Restart() {
    if (!Zephrin::IsInterstitialAvailable(true)) {
        RestartButton::Restart();
        return;
    }
    Zephrin::ShowInterstitial(
        [self = Ref<ButtonLoseIt>(this)](bool) {
            // A null self skips the restart, but the event below is tracked either way.
            if (self) self->RestartButton::Restart();
            static const std::vector<int> providers{0, 1};
            Zephrin::TrackCustomEvent("FS_OnDefeat", {}, nullptr, &providers);
        },
        false);
}

}  // namespace game
