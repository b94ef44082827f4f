#pragma once
// FlagPool: the flags of the invented players, authored as stripe patterns and drawn into
// sprites on first use (no image files): each flag is two to four stripes of equal width, across
// (top to bottom) or upright (left to right), with an optional disc in the middle.
//
//   {"kind": "data", "type": "FlagPool", "width": 48, "height": 32,
//    "flags": [{"stripes": ["#1B5E20", "#FFFFFF", "#C62828"], "upright": true}, ...]}
#include <memory>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"

namespace game {

struct FlagPattern {
    template <class V>
    void Fields(V& v) {
        v("stripes", stripes);
        v("upright", upright);
        v("disc", disc);
        v("discColor", discColor);
    }
    std::vector<engine::Color> stripes;  // at least one
    bool upright = false;                // stripes side by side instead of stacked
    bool disc = false;                   // a disc of discColor in the middle
    engine::Color discColor = engine::Color::white;
};

class FlagPool : public engine::DataAssetT<FlagPool> {
public:
    template <class V>
    void Fields(V& v) {
        v("width", width);
        v("height", height);
        v("flags", flags);
    }
    int width = 48;  // pixels of each drawn flag
    int height = 32;
    std::vector<FlagPattern> flags;

    // One sprite per flag, drawn on the first call and kept.
    const std::vector<std::shared_ptr<engine::Sprite>>& Sprites();
    static std::shared_ptr<engine::Sprite> Draw(const FlagPattern& flag, int width, int height);

private:
    std::vector<std::shared_ptr<engine::Sprite>> m_Sprites;
    bool m_Drawn = false;
};

}  // namespace game
