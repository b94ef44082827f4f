#pragma once
// The offer of the end-of-level mini shop: two locked items of one category, drawn on the first
// read and kept until ResetItems (the player went on to the next level), so a visit to the full
// shop and back shows the same two. Categories are tried in random order until one has two
// locked items; with none, the shop is not valid and the won screen never takes its shop variant.
#include <vector>

#include "game/publisher/ShopItem.h"

namespace Tamsor::Shop {

class ShopValidator {
public:
    ShopValidator() = delete;

    // The offer (drawn now if there is none yet); empty when no category has two locked items.
    static const std::vector<ShopItem*>& Items();
    static bool IsValid();
    static void ResetItems();
    static bool isEmpty() { return s_isEmpty; }

    static constexpr int kOfferSize = 2;

private:
    static std::vector<ShopItem*> s_items;
    static bool s_isEmpty;
};

}  // namespace Tamsor::Shop
