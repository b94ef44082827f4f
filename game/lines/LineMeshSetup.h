#pragma once
// LineMeshSetup: gives a line's object the engine parts its LineMeshRenderer loads into when the
// file does not list them: a mesh filter, a mesh renderer and, when asked, a mesh collider (a
// trigger for rails the knife is captured by).
//
// Runs at creation. When the line was already built by then (its refresher ran first), it is
// built again so the new parts receive the mesh.
#include "game/util/GameCommon.h"

namespace game {

class LineMeshSetup : public ComponentT<LineMeshSetup> {
public:
    bool collider = false;
    bool colliderIsTrigger = true;

    template <class V>
    void Fields(V& v) {
        v("collider", collider);
        v("colliderIsTrigger", colliderIsTrigger);
    }

    void Awake() override;
};

}  // namespace game
