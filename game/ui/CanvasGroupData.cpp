/*
 * Copies four canvas group settings between a stored pose and a live group.
 */
#include "game/ui/CanvasGroupData.h"

#include <cmath>

namespace game {

void CanvasGroupData::PullFromTransform(const engine::CanvasGroup* group) {
    Alpha = group->alpha;
    Interactable = group->interactable;
    BlockRaycasts = group->blocksRaycasts;
    IgnoreParentGroups = group->ignoreParentGroups;
}

void CanvasGroupData::PushToTransform(engine::CanvasGroup* group) const {
    group->alpha = Alpha;
    group->interactable = Interactable;
    group->blocksRaycasts = BlockRaycasts;
    group->ignoreParentGroups = IgnoreParentGroups;
}

void CanvasGroupData::FillUnset(const engine::CanvasGroup* group) {
    // NaN marks an unset record and needs isnan, as it equals nothing. Only Alpha is tested, so a
    // NaN Alpha replaces the flags too.
    if (std::isnan(Alpha)) PullFromTransform(group);
}

}  // namespace game
