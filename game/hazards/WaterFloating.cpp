/*
 * Keeps `main` pointing at the surface that woke last.
 */
#include "game/hazards/WaterFloating.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(WaterFloating);

WaterFloating* WaterFloating::main = nullptr;

void WaterFloating::Awake() {
    main = this;
}

void WaterFloating::OnDestroy() {
    // An older surface going away must not clear a newer one's entry.
    if (main == this) main = nullptr;
}

}  // namespace game
