#pragma once
// What the running shop has set up: the number of its categories (0 before Initialize).
namespace Tamsor::Shop {

struct ShopRuntimeData {
    static int categories;
};

}  // namespace Tamsor::Shop
