/*
 * Supplies what concrete layout groups share: the list of children to arrange, the per-axis totals
 * reported to parents, and the arithmetic that turns an offset from the top-left into anchors,
 * size and position.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

// Rebuilds children_, which the vertical steps reuse, so this has to run first in a layout pass.
// The pointers are not owned.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    children_.clear();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    for (int i = 0, n = rt->childCount(); i < n; ++i) {
        auto* child = dynamic_cast<RectTransform*>(rt->GetChild(i));
        if (!child || !child->gameObject()->activeInHierarchy() || LayoutUtility::IgnoresLayout(child))
            continue;
        children_.push_back(child);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment);
    // The enum is a 3 x 3 grid in reading order, so its numeric values matter: MiddleRight is 5,
    // giving 1.0 horizontally and 0.5 vertically.
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    RectTransform* rt = rectTransform();
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = rt ? rt->rect().size()[axis] : 0.0f;
    // Width 100, padding 10 on each side and a block of 40 leave 40; centred, the block starts at
    // 30. An oversized block makes this negative and, when centred, spills evenly on both sides.
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, child->sizeDelta()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    if (!child) return;
    // Vertical coordinates grow upwards, so the top edge is anchor 1 and downward offsets become
    // negative below.
    float anchor = axis == 0 ? 0.0f : 1.0f;
    Vector2 amin = child->anchorMin(), amax = child->anchorMax();
    if (amin[axis] != anchor || amax[axis] != anchor) {
        amin[axis] = anchor;
        amax[axis] = anchor;
        child->SetAnchorMin(amin);
        child->SetAnchorMax(amax);
    }
    Vector2 sd = child->sizeDelta();
    if (sd[axis] != size) {
        sd[axis] = size;
        child->SetSizeDelta(sd);
    }
    Vector2 pivot = child->pivot();
    Vector2 ap = child->anchoredPosition();
    // Converts an edge offset to the pivot's position. Vertically, pos 10, size 40 and pivot 0.25
    // give -10 - 30 = -40.
    float want = axis == 0 ? pos + size * pivot[axis] : -pos - size * (1.0f - pivot[axis]);
    if (ap[axis] != want) {
        ap[axis] = want;
        child->SetAnchoredPosition(ap);
    }
}

}  // namespace engine
