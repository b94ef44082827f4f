#pragma once
// UVsOption: texture tiling and offset of the quads of one material slot of a line. U runs around
// the ring (0 to 1 per run of edges sharing the material), V along the line in scene units; both
// are shifted by offset and then multiplied by tilling.
#include "game/util/GameCommon.h"

namespace game {

struct UVsOption {
    Vector2 tilling{1.0f, 1.0f};
    Vector2 offset{0.0f, 0.0f};

    UVsOption() = default;
    UVsOption(Vector2 tilling_, Vector2 offset_) : tilling(tilling_), offset(offset_) {}

    template <class V>
    void Fields(V& v) {
        v("tilling", tilling);
        v("offset", offset);
    }
};

}  // namespace game
