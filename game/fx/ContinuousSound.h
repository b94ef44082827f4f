#pragma once
// ContinuousSound: a looping sound that never clicks at a loop point (the carving noise). Its
// players (ContinuousSoundPlayer children, each with one clip) take turns: when the sounding one
// starts to fade out, another one picked at random fades in over exactly that fade-out, so one
// player sounds, and two during a cross-fade. Needs at least two players.
//
// Units: fadeDuration seconds of clip playback; volume linear 0..1 (clamped by the players);
// pitch a speed factor, both read by the players every frame so they may change at any time.
//
// Frame phases: Awake collects the players; Start stops them all and plays when PlayOnAwake;
// the players follow their playback position every Update.
#include <vector>

#include "game/util/GameCommon.h"

namespace game {

class ContinuousSoundPlayer;

class ContinuousSound : public ComponentT<ContinuousSound> {
public:
    template <class V>
    void Fields(V& v) {
        v("PlayOnAwake", PlayOnAwake);
        v("fadeDuration", fadeDuration);
        v("volume", volume);
        v("pitch", pitch);
    }
    bool PlayOnAwake = false;
    float fadeDuration = 1.0f;
    float volume = 1.0f;
    float pitch = 1.0f;

    std::vector<Ref<ContinuousSoundPlayer>> continuousSoundPlayers;  // found among the children
    bool isPlaying = false;

    void Play();
    void Stop();
    // Starts a random player other than `except` (may be nullptr), fading in over fadeIn seconds
    // and fading out over the shortest of fadeDuration and every player's maxFade.
    void StartNewPlayer(ContinuousSoundPlayer* except, float fadeIn);

    void Awake() override;
    void Start() override;
};

}  // namespace game
