#pragma once
// Trunk: a wooden log on a rail, drawn as a tube by its line renderer, that the riding knife
// carves ring by ring. The carving work fills in the digging; what exists now is what the rail
// and the knife call: Dig (carves nothing yet), the linking test between neighbouring trunks,
// the trunk's spiral holder and the event raised when a cut starts a new holder.
//
// Units: distances along the trunk and diameters in the line renderer's local units; the
// trunk's diameter is the renderer's scale.
// Frame phases: Dig from the rail's per-frame update.
#include <vector>

#include "game/carving/SpiralIndexRange.h"
#include "game/carving/SpiralsHolder.h"
#include "game/lines/LineMeshRenderer.h"
#include "game/util/GameCommon.h"

namespace game {

class Trunk : public ComponentT<Trunk> {
public:
    template <class V>
    void Fields(V& v) {
        v("lineMeshRenderer", lineMeshRenderer);
        v("spiralsIndexs", spiralsIndexs);
    }
    Ref<LineMeshRenderer> lineMeshRenderer;       // the tube; its scale is the trunk's diameter
    std::vector<SpiralIndexRange> spiralsIndexs;  // one spiral per range

    // The holder forming this trunk's spirals, if any.
    Ref<SpiralsHolder> spiralsHolder;
    // Raised when this trunk starts a new spiral holder (not when it adopts a linked one).
    Event<> OnChangeTrunkWhileDigging;

    // position = (distance along the trunk, cutting radius). True when this call carved.
    bool Dig(Vector2 position, bool reset = false);
    // Whether trunk2 continues trunk1's cut (the two share one spiral holder).
    static bool CanTheseTrunksBeLinked(const Trunk* trunk1, const Trunk* trunk2);
};

}  // namespace game
