/*
 * Reads the visibility switch once, on Start; a later change to the record does not bring the line
 * back.
 */
#include "game/config/RemoveDottedLineABtest.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/config/RemoteConfigLoader.h"

namespace game {

REGISTER_COMPONENT(RemoveDottedLineABtest);

void RemoveDottedLineABtest::Start() {
    if (!RemoteConfigLoader::VisualConfig.ImproveDrawknifeVisibility) Destroy(gameObject());
}

}  // namespace game
