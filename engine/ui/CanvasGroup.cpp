/*
 * Each query starts from a neutral value (1 or true) and folds in one field of the groups
 * ForEachGroup visits, so an object with no enabled group above it or on it gets full alpha and
 * both permissions.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Walks the groups from object upward until one ignores its parents.
template <class F>
void ForEachGroup(const GameObject* object, F&& f) {
    for (const GameObject* o = object; o; o = o->parentObject()) {
        bool stop = false;
        for (auto* g : o->GetComponents<CanvasGroup>()) {
            // A disabled group is skipped whole: its ignoreParentGroups does not end the walk
            // either.
            if (!g->isActiveAndEnabled()) continue;
            f(*g);
            // The walk stops only after the object's other groups have run, so several groups on
            // one object all count.
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* object) {
    float a = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

}  // namespace engine
