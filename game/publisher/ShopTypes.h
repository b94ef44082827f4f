#pragma once
// The shop's enumerations: how an item is paid for, what a reward gives, and the tags of the
// catalogue (the two-category layout sorts trunk skins by INSIDE_TRUNK / OUTSIDE_TRUNK).
#include <cstdint>

#include "engine/assets/FieldVisitor.h"

namespace Tamsor::Shop {

enum class PaymentType : std::int32_t { Coin = 0, RV = 1 };
enum class RewardType : std::int32_t { Coin = 0, Item = 1, Boost = 2 };
enum class ShopTag : std::int32_t {
    Common = 0,
    Rare = 1,
    Male = 2,
    Female = 3,
    INSIDE_TRUNK = 4,
    OUTSIDE_TRUNK = 5
};

KNIFE_ENUM_NAMES(PaymentType, Coin, RV);
KNIFE_ENUM_NAMES(RewardType, Coin, Item, Boost);
KNIFE_ENUM_NAMES(ShopTag, Common, Rare, Male, Female, INSIDE_TRUNK, OUTSIDE_TRUNK);

}  // namespace Tamsor::Shop
