#pragma once
// The layout pass over one interface tree: every ILayoutElement is asked for its horizontal
// sizes (children before parents), then every enabled ILayoutController sets widths (parents
// before children, self controllers first on an object), then the same for heights. Runs for
// each root canvas after LateUpdate; ForceRebuildLayoutImmediate runs it now for one subtree
// (a scroll view measures its content with it).
#include "engine/ui/RectTransform.h"

namespace engine {

struct LayoutRebuilder {
    static void RebuildTree(RectTransform* root);
    static void ForceRebuildLayoutImmediate(RectTransform* root) { RebuildTree(root); }
};

}  // namespace engine
