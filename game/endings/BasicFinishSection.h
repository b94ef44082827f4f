#pragma once
// BasicFinishSection: a plain finish. Reaching it completes the level: the finished game is
// reported, the success haptic plays, the saved level number moves on, the level it now names is
// loaded and streaming restarts, so the next level's start section is appended behind this one
// and the knife rides on into it without a reset. Completes once.
//
// Frame phases: Awake (after the section's own creation) takes the level manager's main track;
// Update watches whether the knife is on this section.
#include "game/track/AdvancedPath.h"
#include "game/track/AdvancedSection.h"

namespace game {

class BasicFinishSection : public ComponentT<BasicFinishSection, AdvancedSection> {
public:
    template <class V>
    void Fields(V& v) {
        AdvancedSection::Fields(v);
    }

    Ref<AdvancedPath> gamePath;  // the level's main track
    bool completed = false;

    void Complete();

    void Awake() override;
    void Update() override;
};

}  // namespace game
