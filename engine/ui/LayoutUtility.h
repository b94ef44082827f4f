#pragma once
// What the layout elements on an object say about its size (see ILayoutElement.h), per axis
// (0 horizontal, 1 vertical), in canvas units. Without an opinion the sizes are 0; preferred is
// never below min.
#include "engine/ui/RectTransform.h"

namespace engine {

struct LayoutUtility {
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    // True when an enabled LayoutElement on the object asks layout groups to skip it.
    static bool IgnoresLayout(const RectTransform* rect);
};

}  // namespace engine
