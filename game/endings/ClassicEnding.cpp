/*
 * Starts the countdown and unlocks the boxes when the spiral is thrown, and later sweeps their
 * holder off the track.
 */
#include "game/endings/ClassicEnding.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"

namespace game {

REGISTER_COMPONENT(ClassicEnding);

void ClassicEnding::Init() {
    Complete(kCompleteDelay);
    SetLocked(false);
}

void ClassicEnding::Remove() {
    Transform* holder = lootBoxesHolder.get();
    if (!holder) return;
    // InQuart starts slowly, so the row gathers speed towards the end.
    TweenPosition(holder, holder->position() + Vector3::right * 75.0f, 0.75f).SetEase(Ease::InQuart);
    TweenRotationEuler(holder, Vector3(0.0f, 0.0f, -268.57397f), 0.75f).SetEase(Ease::InQuart);
    lootBoxesHolder = nullptr;
}

}  // namespace game
