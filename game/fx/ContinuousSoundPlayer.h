#pragma once
// ContinuousSoundPlayer: one clip of a continuous sound (the ContinuousSound among its parents),
// on an object with an audio source. Every frame while playing, its volume follows the playback
// position: a linear rise over durationFadeIN from the clip's start, the owner's volume, then a
// linear fall over the last durationFadeOUT seconds of the clip; when the fall begins it asks
// the owner to start the next player, and at the clip's end it stops.
#include "engine/audio/AudioSource.h"
#include "game/util/GameCommon.h"

namespace game {

class ContinuousSound;

class ContinuousSoundPlayer : public ComponentT<ContinuousSoundPlayer> {
public:
    AudioSource* audioSource() const { return m_AudioSource.get(); }
    Ref<ContinuousSound> continuousSound;
    float durationFadeIN = 0.0f;   // seconds of clip
    float durationFadeOUT = 0.0f;  // seconds of clip
    bool isFaddingIN = false;
    bool isFaddingOUT = false;
    bool stop = true;  // not playing until Play

    // Half the clip's length: the longest fade a cross-fade can use.
    float maxFade() const;

    void Play(float fadeIN, float fadeOUT);
    void Stop();

    void Awake() override;
    // Finds the owner again if it was added after this player.
    void Start() override;
    void Update() override;

private:
    Ref<AudioSource> m_AudioSource;
};

}  // namespace game
