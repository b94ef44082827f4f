/*
 * Stores authored sizes and returns them unchanged through the ILayoutElement getters, where
 * LayoutUtility weighs them against the object's other elements. Setters only store a value, so it
 * takes effect when layout next reads it.
 */
#pragma once
// LayoutElement: authored size wishes for layout groups and fitters, overriding what the
// object's graphics say (priority 1). A negative value leaves that size to the others.
#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

class LayoutElement : public ComponentT<LayoutElement>, public ILayoutElement {
public:
    template <class V>
    void Fields(V& v) {
        v("ignoreLayout", ignoreLayout);
        // In each pair, index 0 is horizontal and 1 vertical, matching the axis numbers used by
        // the layout code.
        v("minWidth", min_[0]);
        v("minHeight", min_[1]);
        v("preferredWidth", preferred_[0]);
        v("preferredHeight", preferred_[1]);
        v("flexibleWidth", flexible_[0]);
        v("flexibleHeight", flexible_[1]);
        v("layoutPriority", priority_);
    }

    // While this component is enabled, layout groups leave the object out, and LayoutUtility
    // disregards the sizes stored here.
    bool ignoreLayout = false;

    void SetMinWidth(float v) { min_[0] = v; }
    void SetMinHeight(float v) { min_[1] = v; }
    void SetPreferredWidth(float v) { preferred_[0] = v; }
    void SetPreferredHeight(float v) { preferred_[1] = v; }
    void SetFlexibleWidth(float v) { flexible_[0] = v; }
    void SetFlexibleHeight(float v) { flexible_[1] = v; }
    void SetLayoutPriority(int p) { priority_ = p; }

    float minWidth() const override { return min_[0]; }
    float preferredWidth() const override { return preferred_[0]; }
    float flexibleWidth() const override { return flexible_[0]; }
    float minHeight() const override { return min_[1]; }
    float preferredHeight() const override { return preferred_[1]; }
    float flexibleHeight() const override { return flexible_[1]; }
    int layoutPriority() const override { return priority_; }

private:
    float min_[2] = {-1.0f, -1.0f};
    float preferred_[2] = {-1.0f, -1.0f};
    float flexible_[2] = {-1.0f, -1.0f};
    // One above the interface's default of 0, so a size set here replaces a graphic's. At 0 the
    // two would tie and the larger would win.
    int priority_ = 1;
};

}  // namespace engine
