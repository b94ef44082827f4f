/*
 * Hands a video result to ReviveButton's static functions, so both buttons revive and report
 * alike, in that order.
 */
#include "game/ui/RVReviveButton.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/ui/ReviveButton.h"

namespace game {

REGISTER_COMPONENT(RVReviveButton);

void RVReviveButton::ActivateReviveReward(bool _IsCompleted) {
    if (_IsCompleted) ReviveButton::Revive();
    ReviveButton::Report(gameObject(), _IsCompleted);
}

}  // namespace game
