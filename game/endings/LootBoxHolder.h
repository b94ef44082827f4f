#pragma once
// LootBoxHolder: a row of loot boxes laid one after another along the holder's local forward
// axis, optionally sitting on a line (a rail under the boxes). When the row appears its coin boxes
// pop up one by one (box k scales from 0 to 1 in 0.5 s, out-expo, after (k + 1) x 0.25 s, and is
// initialised with the same delay); the first box to open locks every box of the row; the boxes
// paying the row's highest amount are its jackpots.
//
// Layout: box i starts at the sum of the lengths of boxes 0 .. i-1; the line's tube is as thick
// as the narrowest box and runs in two points from the origin to the row's total length. With
// no editor to run it, the layout is applied when the row is created, so row templates need not
// place their boxes.
//
// Frame phases: Awake collects and lays out; Start pops the boxes up, subscribes and marks the
// jackpots; openings come from the boxes.
#include <vector>

#include "game/endings/LootBox.h"
#include "game/lines/LineMeshRenderer.h"

namespace game {

class LootBoxHolder : public ComponentT<LootBoxHolder> {
public:
    template <class V>
    void Fields(V& v) {
        v("line", line);
    }
    Ref<LineMeshRenderer> line;  // optional

    std::vector<Ref<LootBox>> lootBoxes;  // collected at creation

    // Re-collects the boxes and places them along the row (see above).
    void Layout();
    // Locks every box of the row (subscribed to every box's opening).
    void LockAllBoxes(LootBox* opened);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Subscriptions m_BoxOpenings;
};

}  // namespace game
