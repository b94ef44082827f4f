/*
 * Registers RemoteConfigReferences as a data asset type, nothing more.
 */
#include "game/config/RemoteConfigReferences.h"

namespace game {

REGISTER_DATA_ASSET(RemoteConfigReferences);

}  // namespace game
