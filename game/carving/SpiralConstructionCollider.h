#pragma once
// SpiralConstructionCollider: on the trigger that wraps a growing spiral. When the shaving runs
// into fire it stops the cut and every spiral of its holder burns; when it runs into a wall the
// cut stops and the spirals are thrown at the wall.
//
// Frame phases: trigger contacts after each physics step.
#include "game/util/GameCommon.h"

namespace engine {
class Collider;
}

namespace game {

class Spiral;

class SpiralConstructionCollider : public ComponentT<SpiralConstructionCollider> {
public:
    template <class V>
    void Fields(V& v) {
        v("spiral", spiral);
    }
    Ref<Spiral> spiral;  // the spiral this collider wraps

    void OnTriggerEnter(Collider* other) override;

    // Releases the knife and locks the controls for s seconds, takes the knife's permission to
    // dig for as long, and ends the current cut on the holder's trunk.
    void StopRoutine(float s);
};

}  // namespace game
