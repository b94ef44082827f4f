/*
 * Pays for a coin and sets off its feedback in one call, then leaves the movement to `coinMagnet`.
 * The feedback managers are optional: a missing one drops its own effect, and the coin is still
 * paid.
 */
#include "game/hazards/CollectableCoin.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "game/economy/MoneyManager.h"
#include "game/fx/EffectsManager.h"
#include "game/fx/HapticManager.h"
#include "game/fx/SoundManager.h"
#include "game/hazards/HazardStats.h"
#include "game/ui/TextManager.h"

namespace game {

REGISTER_COMPONENT(CollectableCoin);

void CollectableCoin::OnTriggerEnter(Collider*) {
    Collect();
}

void CollectableCoin::Collect() {
    // Several colliders can enter the trigger, and only the first may pay.
    if (collected) return;
    const Vector3 at = transform()->position();
    MoneyManager::SetMoney(MoneyManager::money() + 1);
    if (HapticManager* haptics = HapticManager::instance) haptics->LightImpact(10, 0.0f);
    // Pitch varies between 0.999 and 1.001, and starts of the clip are limited to 100 per second.
    if (SoundManager* sounds = SoundManager::instance)
        sounds->PlaySound(sounds->coins, at, 1.0f, 1.0f + Random::Range(-1.0f, 1.0f) * 0.001f, 0.0f, 100.0f);
    if (TextManager* texts = TextManager::instance)
        texts->SpawnText("+1", kColor, at + Vector3::down, Vector3(0.8f, 0.8f, 0.8f), Vector3::zero, 0.0f,
                         0.0f, 1.0f, false);
    if (EffectsManager* effects = EffectsManager::instance)
        effects->CreateCircle(at, Vector3::forward, kColor);
    // Keeps its world position while changing parent, so the coin does not jump.
    if (Camera* camera = Camera::main()) transform()->SetParent(camera->transform(), true);
    if (Collectable* magnet = coinMagnet.get()) magnet->PLay();
    collected = true;
    HazardStats::coinsCollected += 1;
}

}  // namespace game
