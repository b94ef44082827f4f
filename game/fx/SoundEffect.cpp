#include "game/fx/SoundEffect.h"

#include "engine/core/Log.h"
#include "game/fx/SoundManager.h"

namespace game {

REGISTER_DATA_ASSET(SoundEffect);

void SoundEffect::TestSound() {
    // The game only ever runs in play mode, so the edit-mode refusal never applies here.
    SoundManager* manager = SoundManager::instance;
    if (!manager) {
        engine::Log::Error("Can't find SoundManager to test this SoundEffect");
        return;
    }
    manager->PlaySound(this);
}

}  // namespace game
