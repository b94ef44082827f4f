#pragma once
// A category (tab) of the running shop.
#include <string>

namespace Tamsor::Shop {

struct Category {
    int index = 0;
    std::string nameKey;
};

}  // namespace Tamsor::Shop
