#pragma once
// The shop's catalogue as shipped: its pages (how items are paid) and its items.
//   {"kind": "data", "type": "ItemsCustom",
//    "pages": [{"nameKey": "shop_page_coins", "paymentType": "Coin", "basePrice": 250, ...}],
//    "items": [{"id": "bark_oak", "nameKey": "skin_oak", "tags": ["OUTSIDE_TRUNK"], "page": 0, ...}]}
#include <vector>

#include "engine/assets/DataAsset.h"
#include "game/publisher/ItemConfiguration.h"
#include "game/publisher/ShopPageConfiguration.h"

namespace Tamsor::Shop {

class ItemsCustom : public engine::DataAssetT<ItemsCustom> {
public:
    template <class V>
    void Fields(V& v) {
        v("pages", pages);
        v("items", items);
    }
    std::vector<ShopPageConfiguration> pages;
    std::vector<ItemConfiguration> items;
};

}  // namespace Tamsor::Shop
