#pragma once
// A layout of the shop screen: its categories, in tab order (one page of everything, or the two
// trunk categories).
//   {"kind": "data", "type": "ShopStructure", "categories": [{"nameKey": "shop_category_bark"}]}
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"

namespace Tamsor::Shop {

struct CategoryConfiguration {
    std::string nameKey;
    template <class V>
    void Fields(V& v) {
        v("nameKey", nameKey);
    }
};

class ShopStructure : public engine::DataAssetT<ShopStructure> {
public:
    template <class V>
    void Fields(V& v) {
        v("categories", categories);
    }
    std::vector<CategoryConfiguration> categories;
};

}  // namespace Tamsor::Shop
