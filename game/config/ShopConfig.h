#pragma once
// Shop switches.
#include <cstdint>

#include "game/config/RemoteConfigClass.h"

namespace game {

struct ShopConfig : RemoteConfigClass {
    static constexpr const char* kRecordName = "ShopConfig";
    template <class V>
    void Fields(V& v) {
        v("IsShopActive", IsShopActive);
        v("DisplayFrequency", DisplayFrequency);
    }
    bool IsShopActive = true;
    // The mini shop follows a won level when (successful games mod this) is 1; 0 takes the count
    // itself, -1 never matches.
    std::int32_t DisplayFrequency = 2;
};

}  // namespace game
