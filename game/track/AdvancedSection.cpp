/*
 * Ties a section to the section changes of its parent path. The subscription made on creation
 * leads each change to one handler, which sets the global physics gravity and runs the enter or
 * exit actions. Without a path above it, the section never touches gravity.
 */
#include "game/track/AdvancedSection.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Physics.h"
#include "game/flow/MyConstants.h"
#include "game/track/AdvancedPath.h"
#include "game/track/WaterTag.h"

namespace game {

REGISTER_COMPONENT(AdvancedSection);

void AdvancedSection::Awake() {
    Section::Awake();
    path = gameObject()->GetComponentInParent<AdvancedPath>(true);
    if (AdvancedPath* p = path.get())
        sectionChanged_ = p->onSectionChanged.Subscribe(
            [this](Section* current, Section* previous) { OnSectionChanged(current, previous); });
    if (auto* tag = GetComponentInChildren<WaterTag>(true)) {
        // The position has to be read before the tag object is destroyed; with debug on, the tag
        // stays.
        waterPos = tag->transform()->localPosition();
        if (!debug) Destroy(tag->gameObject());
    }
}

void AdvancedSection::OnDisable() {
    sectionChanged_.Unsubscribe();
}

void AdvancedSection::OnSectionChanged(Section* current, Section* previous) {
    if (current == this) {
        // Scaled from the initial gravity, not the one in force, so modifiers don't pile up: 2
        // followed by 3 gives 3 times, not 6.
        Physics::SetGravity(MyConstants::Physic::initGravity() * gravityModifier);
        OnEnterEvent.Invoke();
    } else if (previous == this) {
        Physics::SetGravity(MyConstants::Physic::initGravity());
        OnExitEvent.Invoke();
    }
}

}  // namespace game
