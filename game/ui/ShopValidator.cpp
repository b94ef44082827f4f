/*
 * Draws the offer on demand and caches it in the static s_items. An empty cache means there is no
 * offer yet, so after a failed draw the next Items call searches again.
 */
#include "game/ui/ShopValidator.h"

#include "game/publisher/Shop.h"

namespace Tamsor::Shop {

std::vector<ShopItem*> ShopValidator::s_items;
bool ShopValidator::s_isEmpty = false;

const std::vector<ShopItem*>& ShopValidator::Items() {
    if (!s_items.empty()) return s_items;
    std::vector<int> candidates;
    for (int c = 0; c < Shop::CategoryCount(); ++c)
        candidates.push_back(c);
    while (!candidates.empty()) {
        // The bounds are inclusive: three candidates give an index of 0, 1 or 2.
        std::uniform_int_distribution<size_t> pick(0, candidates.size() - 1);
        const size_t at = pick(Shop::Random());
        if (auto offer = Shop::GetDistinctLockedItems(candidates[at], kOfferSize)) {
            s_items = *offer;
            s_isEmpty = false;
            return s_items;
        }
        if (candidates.size() < 2) break;
        // Removing the failed category keeps it from being drawn twice and guarantees that the
        // loop ends.
        candidates.erase(candidates.begin() + static_cast<long>(at));
    }
    s_isEmpty = true;
    s_items.clear();
    return s_items;
}

bool ShopValidator::IsValid() {
    return !Items().empty() && !s_isEmpty;
}

void ShopValidator::ResetItems() {
    s_items.clear();
}

}  // namespace Tamsor::Shop
