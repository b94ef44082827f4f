#pragma once
// Lays the children out in a row (HorizontalLayoutGroup) or a column (VerticalLayoutGroup),
// `spacing` apart.
//   childControlWidth / Height   the group sets the children's sizes from their layout
//                                elements (min, preferred, flexible); otherwise their own
//                                sizes are kept and only positions are set.
//   childForceExpandWidth / Height  free space is shared out as if every child were flexible.
// Along the row: sizes go from min towards preferred as space allows, then flexible children
// share what is left; with no flexible child the block is placed by childAlignment. Across the
// row each child gets the inner size (clamped to its min / preferred, or all of it when
// flexible) and is aligned inside it.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public ComponentT<HorizontalOrVerticalLayoutGroup, LayoutGroup> {
public:
    template <class V>
    void Fields(V& v) {
        LayoutGroup::Fields(v);
        v("spacing", spacing);
        v("childForceExpandWidth", childForceExpandWidth);
        v("childForceExpandHeight", childForceExpandHeight);
        v("childControlWidth", childControlWidth);
        v("childControlHeight", childControlHeight);
        v("reverseArrangement", reverseArrangement);
    }

    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool reverseArrangement = false;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
};

}  // namespace engine
