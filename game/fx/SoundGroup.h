#pragma once
// One layer of a sound effect: a clip with its own volume, pitch and delay, played together with
// the effect's other layers.
#include <memory>

#include "engine/audio/AudioClip.h"

namespace game {

struct SoundGroup {
    template <class V>
    void Fields(V& v) {
        v("sound", sound);
        v("volume", volume);
        v("pitch", pitch);
        v("delay", delay);
    }
    std::shared_ptr<engine::AudioClip> sound;
    float volume = 1.0f;  // linear, 0..1, times the volume the effect is played with
    float pitch = 1.0f;   // speed factor, times the pitch the effect is played with
    float delay = 0.0f;   // seconds of game time, added to the delay the effect is played with
};

}  // namespace game
