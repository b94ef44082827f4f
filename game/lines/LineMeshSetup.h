#pragma once
// LineMeshSetup: gives a line's object the engine parts its LineMeshRenderer loads into, so an
// authored line names one component instead of several: a mesh filter, a mesh renderer with one
// shared material per slot, and, when asked, a mesh collider (a trigger for rails the knife is
// captured by). Materials of the same look and tint are shared by every line.
//
// Runs at creation. When the line was already built by then (its refresher ran first), it is
// built again so the new parts receive the mesh.
#include <vector>

#include "game/lines/LineMaterialSlot.h"
#include "game/util/GameCommon.h"

namespace game {

class LineMeshSetup : public ComponentT<LineMeshSetup> {
public:
    std::vector<LineMaterialSlot> materials{LineMaterialSlot{}};
    bool collider = false;
    bool colliderIsTrigger = true;

    template <class V>
    void Fields(V& v) {
        v("materials", materials);
        v("collider", collider);
        v("colliderIsTrigger", colliderIsTrigger);
    }

    void Awake() override;
};

}  // namespace game
