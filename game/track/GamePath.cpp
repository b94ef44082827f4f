/*
 * Links the main track to the level manager in both directions: streaming asks the manager for
 * templates, and the manager reads and edits the chain through these accessors. Without a manager
 * there is no section to add.
 */
#include "game/track/GamePath.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/flow/LevelManager.h"

namespace game {

REGISTER_COMPONENT(GamePath);

SectionTemplate GamePath::GetNextSection() {
    return LevelManager::instance ? LevelManager::instance->GetNextSection() : nullptr;
}

SectionTemplate GamePath::GetPrevSection() {
    return LevelManager::instance ? LevelManager::instance->GetPrevSection() : nullptr;
}

// An index outside the chain gives nullptr, so callers may probe past either end.
Transform* GamePath::SectionTransform(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return path[index]->transform.get();
}

GameObject* GamePath::Insert(GameObject* sectionTemplate, int index, std::function<void()> onArrived,
                             bool invertInsertion) {
    Section* s =
        Path3D::Insert(SectionTemplate(sectionTemplate), index, std::move(onArrived), invertInsertion);
    // Path3D may return no section, which is passed on as nullptr.
    return s ? s->gameObject() : nullptr;
}

Quaternion GamePath::FirstElementRotation() const {
    return first() ? first()->rotation : Quaternion::identity;
}

// Reads the pose stored in the element, not its transform; an empty chain gives zero.
Vector3 GamePath::FirstElementFinalPosition() const {
    return first() ? first()->position : Vector3::zero;
}

}  // namespace game
