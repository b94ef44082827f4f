#pragma once
// CanvasGroup: alpha and input switches for a whole subtree. Down the hierarchy the alphas
// multiply and the interactable / blocksRaycasts flags combine with AND, up to and including
// the first group that ignores its parents. Plain fields: writing them takes effect in the
// next pointer pass and the next draw.
#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public ComponentT<CanvasGroup> {
public:
    template <class V>
    void Fields(V& v) {
        v("alpha", alpha);
        v("interactable", interactable);
        v("blocksRaycasts", blocksRaycasts);
        v("ignoreParentGroups", ignoreParentGroups);
    }

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the enabled groups on object and its ancestors allow.
    static float EffectiveAlpha(const GameObject* object);
    static bool AllowsInteraction(const GameObject* object);
    static bool AllowsRaycasts(const GameObject* object);
};

}  // namespace engine
