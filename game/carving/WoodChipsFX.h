#pragma once
// WoodChipsFX: chips thrown off where a spiral strip leaves the trunk, played while the knife
// digs (when the remote visual switch allows wood chips). Its particle systems take a random
// colour from `colors` for every chip.
//
// Frame phases: Awake stops the systems; Start gives them the colours; Play and Stop from the
// holder, on the rail's digging events.
#include <vector>

#include "engine/math/Gradient.h"
#include "engine/render/ParticleSystem.h"
#include "game/util/GameCommon.h"

namespace game {

class WoodChipsFX : public ComponentT<WoodChipsFX> {
public:
    template <class V>
    void Fields(V& v) {
        v("particleSystems", particleSystems);
        v("colors", colors);
    }
    std::vector<Ref<ParticleSystem>> particleSystems;
    Gradient colors;

    int trunkShapeIndex = 0;  // the trunk outline point it sits on
    bool isPlaying = false;

    // Only with the wood-chip switch on, and not again while playing unless forced.
    void Play(bool forcePlay = false);
    // Only while playing unless forced.
    void Stop(bool forceStop = false);

    void Awake() override;
    void Start() override;
};

}  // namespace game
