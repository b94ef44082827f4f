#include "game/carving/SpiralsHolder.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(SpiralsHolder);

SpiralsHolder* SpiralsHolder::main = nullptr;

void SpiralsHolder::Awake() {
    main = this;
}

void SpiralsHolder::OnDestroy() {
    if (main == this) main = nullptr;
}

std::vector<BrokenSpiral*> SpiralsHolder::BreakSpirals() {
    return {};
}

}  // namespace game
