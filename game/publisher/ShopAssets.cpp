// The shop's data asset kinds.
#include "game/publisher/ItemsCustom.h"
#include "game/publisher/ShopStructure.h"

namespace Tamsor::Shop {

REGISTER_DATA_ASSET(ItemsCustom);
REGISTER_DATA_ASSET(ShopStructure);

}  // namespace Tamsor::Shop
