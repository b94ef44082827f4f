#pragma once
// CollectableCoin: a coin on the track. Whatever touches its trigger first (the knife, a flying
// shaving) collects it, once: one coin is paid, with a light tap, the coin sound, a "+1" text and
// a ring, and the coin then travels with the view and flies into the money counter (its
// Collectable, `coinMagnet`).
//
// Frame phases: trigger messages after each physics step.
#include "game/hazards/Collectable.h"
#include "game/util/GameCommon.h"

namespace engine {
class Collider;
}

namespace game {

class CollectableCoin : public ComponentT<CollectableCoin> {
public:
    template <class V>
    void Fields(V& v) {
        v("coinMagnet", coinMagnet);
    }
    Ref<Collectable> coinMagnet;  // the coin's flight to the counter

    bool collected = false;

    static constexpr Color kColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};

    void Collect();
    void OnTriggerEnter(Collider* other) override;
};

}  // namespace game
