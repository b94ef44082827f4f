/*
 * Measures and places a group's children for either direction, one axis at a time. CalcAlongAxis
 * folds each child's min, preferred and flexible sizes into totals that include the padding and
 * stores them in the base class; SetChildrenAlongAxis later reads those totals, so measuring must
 * come first for the same axis. Both get child sizes from GetChildSizes, which keeps the measured
 * and the placed sizes in agreement.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    // An uncontrolled child reports its own size as both min and preferred, so space negotiation
    // cannot change it.
    if (!controlSize) {
        min = child->sizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Applies to uncontrolled children too: they get a larger slot, and the placing code aligns
    // them inside it.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0.0f;
    // True when this axis crosses the stacking direction: axis 0 of a column or axis 1 of a row.
    // Across, the largest child decides the total; along, sizes add up.
    bool across = isVertical != (axis == 1);
    for (RectTransform* child : children_) {
        float min, pref, flex;
        GetChildSizes(child, axis, control, expand, min, pref, flex);
        if (across) {
            totalMin = std::max(min + pad, totalMin);
            totalPreferred = std::max(pref + pad, totalPreferred);
            totalFlexible = std::max(flex, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += pref + spacing;
            totalFlexible += flex;
        }
    }
    // The loop adds spacing after each child, one gap too many. Three children of 10 with spacing
    // 5 sum to 45 and end at 40 plus padding.
    if (!across && !children_.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    float size = rt->rect().size()[axis];
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = GetAlignmentOnAxis(axis);
    bool across = isVertical != (axis == 1);
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();

    // Reverses a copy, so children_ keeps sibling order for the next call.
    std::vector<RectTransform*> order = children_;
    if (reverseArrangement) std::reverse(order.begin(), order.end());

    if (across) {
        float inner = size - pad;
        for (RectTransform* child : order) {
            float min, pref, flex;
            GetChildSizes(child, axis, control, expand, min, pref, flex);
            // With inner 80, min 20 and preferred 50, an inflexible child gets 50 and a flexible
            // one 80. With inner 10 it still gets 20 and overflows.
            float required = Mathf::Clamp(inner, min, flex > 0 ? size : pref);
            float start = GetStartOffset(axis, required);
            if (control)
                SetChildAlongAxis(child, axis, start, required);
            else
                SetChildAlongAxis(child, axis, start + (required - child->sizeDelta()[axis]) * alignment);
        }
        return;
    }

    float pos = axis == 0 ? padding.left : padding.top;
    float flexMultiplier = 0.0f;
    float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - pad);
        else
            flexMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    float minMaxLerp = 0.0f;
    // Equal totals would divide by zero. Otherwise totals of 100 and 200 in a size of 150 give
    // 0.5, putting each child halfway between its min and preferred.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) /
                                    (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (RectTransform* child : order) {
        float min, pref, flex;
        GetChildSizes(child, axis, control, expand, min, pref, flex);
        float childSize = Mathf::Lerp(min, pref, minMaxLerp) + flex * flexMultiplier;
        if (control)
            SetChildAlongAxis(child, axis, pos, childSize);
        else
            SetChildAlongAxis(child, axis, pos + (childSize - child->sizeDelta()[axis]) * alignment);
        pos += childSize + spacing;
    }
}

}  // namespace engine
