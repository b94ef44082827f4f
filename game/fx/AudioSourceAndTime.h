#pragma once
// The last start of one clip, kept by the sound manager to throttle repeats of that clip.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

namespace game {

struct AudioSourceAndTime {
    AudioSourceAndTime() = default;
    // The clip is the source's.
    AudioSourceAndTime(engine::AudioSource* source, float startTime)
        : audioSource(source), audioClip(source ? source->clip() : nullptr), time(startTime) {}

    engine::Ref<engine::AudioSource> audioSource;  // the player last made for the clip (may be gone)
    std::shared_ptr<engine::AudioClip> audioClip;
    float time = 0.0f;  // game time at which that player starts sounding (its start plus delay)
};

}  // namespace game
