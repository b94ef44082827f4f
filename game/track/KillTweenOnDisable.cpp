/*
 * Runs the same tween cleanup from both the disable and the destroy hook, so either one is enough.
 */
#include "game/track/KillTweenOnDisable.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/track/TrackTweens.h"

namespace game {

REGISTER_COMPONENT(KillTweenOnDisable);

void KillTweenOnDisable::OnDisable() {
    KillTweens(transform());
}

void KillTweenOnDisable::OnDestroy() {
    KillTweens(transform());
}

}  // namespace game
