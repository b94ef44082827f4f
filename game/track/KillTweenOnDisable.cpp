#include "game/track/KillTweenOnDisable.h"

#include "game/track/TrackTweens.h"

namespace game {

void KillTweenOnDisable::OnDisable() {
    KillTweens(transform());
}

void KillTweenOnDisable::OnDestroy() {
    KillTweens(transform());
}

}  // namespace game
