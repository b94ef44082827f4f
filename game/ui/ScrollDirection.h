#pragma once
// Directions a recycling list may be stopped from moving in (flags).
#include <cstdint>

namespace game::dynamicscroll {

enum class ScrollDirection : std::int32_t { NONE = 1, LEFT = 2, RIGHT = 4, UP = 8, DOWN = 16 };

inline ScrollDirection operator|(ScrollDirection a, ScrollDirection b) {
    return static_cast<ScrollDirection>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
inline bool Has(ScrollDirection set, ScrollDirection d) {
    return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(d)) != 0;
}

}  // namespace game::dynamicscroll
