#pragma once
// The state of a canvas group in one pose. In a file, a record without "Alpha" takes the whole
// group's state when the element is created; with it, the flags are as written (false when left
// out).
#include <limits>

#include "engine/ui/CanvasGroup.h"

namespace game {

struct CanvasGroupData {
    float Alpha = std::numeric_limits<float>::quiet_NaN();
    bool Interactable = false;
    bool BlockRaycasts = false;
    bool IgnoreParentGroups = false;

    template <class V>
    void Fields(V& v) {
        v("Alpha", Alpha);
        v("Interactable", Interactable);
        v("BlockRaycasts", BlockRaycasts);
        v("IgnoreParentGroups", IgnoreParentGroups);
    }

    void PullFromTransform(const engine::CanvasGroup* group);
    void PushToTransform(engine::CanvasGroup* group) const;
    // Takes the group's state when the record was left unset.
    void FillUnset(const engine::CanvasGroup* group);
};

}  // namespace game
