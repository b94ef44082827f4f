#pragma once
// RectMask2D: clips the graphics of its subtree (itself included) to its rectangle, for drawing
// and for pointer raycasts. The clip is the screen-aligned bounds of the rectangle, so a mask
// should not be rotated. Nested masks intersect. Scroll views put one on their viewport.
#include "engine/core/Component.h"

namespace engine {

class RectMask2D : public ComponentT<RectMask2D> {
public:
    template <class V>
    void Fields(V&) {}
};

}  // namespace engine
