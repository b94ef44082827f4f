/*
 * Settles on one size per object from all its enabled layout elements. The three size getters pass
 * an accessor for the chosen axis to Property, which applies the priority rules; IgnoresLayout
 * separately tells groups which objects to leave out.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

namespace {
// An Image of preferred width 200 at priority 0 and a LayoutElement of 120 at priority 1 give 120.
// If the LayoutElement holds -1, the result is 200.
template <class F>
float Property(const RectTransform* rect, F&& get) {
    if (!rect || !rect->gameObject()) return 0.0f;
    float best = 0.0f;
    // Far below ordinary priorities, so the first opinion found replaces the default 0 even when
    // its priority is negative.
    int bestPriority = -1 << 30;
    for (auto* e : rect->gameObject()->GetComponents<ILayoutElement>()) {
        auto* c = dynamic_cast<Component*>(e);
        if (!c || !c->isActiveAndEnabled()) continue;
        if (auto* le = dynamic_cast<LayoutElement*>(e); le && le->ignoreLayout) continue;
        float v = get(*e);
        // Checked before priority, so a high-priority element without an opinion does not hide
        // lower ones.
        if (v < 0.0f) continue;
        int p = e->layoutPriority();
        if (p > bestPriority) {
            bestPriority = p;
            best = v;
        } else if (p == bestPriority) {
            best = std::max(best, v);
        }
    }
    return best;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.minWidth(); })
                     : Property(rect, [](const ILayoutElement& e) { return e.minHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    float pref = axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.preferredWidth(); })
                           : Property(rect, [](const ILayoutElement& e) { return e.preferredHeight(); });
    // Min and preferred may come from different elements: a min of 150 beside a preferred 100
    // yields 150. Layout groups rely on this when interpolating between them.
    return std::max(GetMinSize(rect, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); })
                     : Property(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); });
}

bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
    // A missing rectangle or object counts as ignored, so callers leave it out.
    if (!rect || !rect->gameObject()) return true;
    for (auto* le : rect->gameObject()->GetComponents<LayoutElement>())
        if (le->isActiveAndEnabled() && le->ignoreLayout) return true;
    return false;
}

}  // namespace engine
