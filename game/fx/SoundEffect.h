#pragma once
// SoundEffect: an authored sound made of layered clips, played through the sound manager.
//
//   {"kind": "data", "type": "SoundEffect",
//    "Sounds": [{"sound": "sounds/coin", "volume": 0.8}, {"sound": "sounds/bubble", "delay": 0.05}]}
#include <vector>

#include "engine/assets/DataAsset.h"
#include "game/fx/SoundGroup.h"

namespace game {

class SoundEffect : public engine::DataAssetT<SoundEffect> {
public:
    template <class V>
    void Fields(V& v) {
        v("Sounds", Sounds);
    }
    std::vector<SoundGroup> Sounds;

    // Development command: plays the effect at the camera through the scene's sound manager (logs
    // why not when there is none).
    void TestSound();
};

}  // namespace game
