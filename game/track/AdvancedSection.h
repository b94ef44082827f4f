#pragma once
// AdvancedSection: a section that reacts to the rider entering and leaving it. While the rider is
// on it, the physics gravity is the initial gravity times `gravityModifier`; entering runs
// `OnEnterEvent`, leaving restores the initial gravity and runs `OnExitEvent`. It also carries
// the water mark of its WaterTag child (the height wanted while it is the lowest section).
//
// It listens to the section changes of the streaming chain it belongs to (found among its
// ancestors at creation); the subscription ends when it is disabled. Handlers run in
// subscription order, so on a change from A to B the section created first acts first: with
// sections appended in travel order A restores the gravity and then B applies its own.
#include "engine/assets/ActionList.h"
#include "game/track/Section.h"

namespace game {

class AdvancedPath;

class AdvancedSection : public ComponentT<AdvancedSection, Section> {
public:
    template <class V>
    void Fields(V& v) {
        Section::Fields(v);
        v("gravityModifier", gravityModifier);
        v("OnEnterEvent", OnEnterEvent);
        v("OnExitEvent", OnExitEvent);
    }
    float gravityModifier = 1.0f;
    ActionList OnEnterEvent;
    ActionList OnExitEvent;

    // Local position of the water tag in the section's frame; zero without one.
    Vector3 waterPos = Vector3::zero;
    Vector3 waterPosition() const { return waterPos; }
    Ref<AdvancedPath> path;

    void Awake() override;
    void OnDisable() override;

private:
    void OnSectionChanged(Section* current, Section* previous);

    Subscription sectionChanged_;
};

}  // namespace game
