#pragma once
// LayoutGroup: base of the components that place their children (HorizontalLayoutGroup,
// VerticalLayoutGroup). Children taken are the active ones not ignoring layout, in sibling
// order. A placed child is anchored at the group's top-left corner; positions run from the
// left edge and down from the top edge, inside the padding.
//
// childAlignment places the children's block inside the free space: UpperLeft ... LowerRight
// in reading order (0..8).
// As a layout element, a group wants its padding plus its children's sizes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }

    template <class V>
    void Fields(V& v) {
        v("left", left);
        v("right", right);
        v("top", top);
        v("bottom", bottom);
    }
};

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class LayoutGroup : public ComponentT<LayoutGroup>, public ILayoutElement, public ILayoutController {
public:
    template <class V>
    void Fields(V& v) {
        v("padding", padding);
        v("childAlignment", childAlignment);
    }

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }

    const std::vector<RectTransform*>& rectChildren() const { return children_; }

protected:
    RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    // 0, 0.5 or 1 along the axis, from childAlignment.
    float GetAlignmentOnAxis(int axis) const;
    // Where a block of this size (padding excluded) starts along the axis.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Anchors the child to the top-left and puts it at pos (from the left / top edge); with a
    // size, sets its size too. Writes only what changes.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

    std::vector<RectTransform*> children_;

private:
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

KNIFE_ENUM_NAMES(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                 LowerLeft, LowerCenter, LowerRight);

}  // namespace engine
