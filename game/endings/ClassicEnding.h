#pragma once
// ClassicEnding: a row of loot boxes lying on the track ahead of the finish trunk. The boxes stay
// locked until the finish spiral is thrown (Init); from then on the spiral may open one. The
// ending completes 5.5 s after Init, or 3.5 s after a box opened (each opening restarts the
// countdown). Remove slides the row 75 units to the right while it tumbles away.
//
// Frame phases: as LootBoxEnding; Remove's motion is tweens on game time.
#include "game/endings/LootBoxEnding.h"

namespace game {

class ClassicEnding : public ComponentT<ClassicEnding, LootBoxEnding> {
public:
    template <class V>
    void Fields(V& v) {
        LootBoxEnding::Fields(v);
    }

    static constexpr float kCompleteDelay = 5.5f;

    void Init() override;
    // Once: the holder is forgotten, so a second Remove does nothing.
    void Remove() override;
};

}  // namespace game
