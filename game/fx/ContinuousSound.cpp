/*
 * Keeps a sound going by passing it between child players. Play starts one at random; that player
 * calls StartNewPlayer from its own Update when its fade-out begins, naming itself as the one to
 * skip. Nothing here runs per frame, so the chain lives on the players' calls until Stop silences
 * them all.
 */
#include "game/fx/ContinuousSound.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "game/fx/ContinuousSoundPlayer.h"

namespace game {

REGISTER_COMPONENT(ContinuousSound);

void ContinuousSound::Awake() {
    continuousSoundPlayers.clear();
    for (ContinuousSoundPlayer* p : GetComponentsInChildren<ContinuousSoundPlayer>(true))
        continuousSoundPlayers.emplace_back(p);
}

void ContinuousSound::Start() {
    for (auto& p : continuousSoundPlayers)
        if (p) p->Stop();
    if (PlayOnAwake && !isPlaying) Play();
}

void ContinuousSound::Play() {
    if (isPlaying) return;
    // A fade-in of 0 lets the first player start at full volume.
    StartNewPlayer(nullptr, 0.0f);
    isPlaying = true;
}

void ContinuousSound::Stop() {
    if (!isPlaying) return;
    for (auto& p : continuousSoundPlayers)
        if (p) p->Stop();
    isPlaying = false;
}

void ContinuousSound::StartNewPlayer(ContinuousSoundPlayer* except, float fadeIn) {
    std::vector<ContinuousSoundPlayer*> candidates;
    float fadeOut = fadeDuration;
    for (auto& ref : continuousSoundPlayers) {
        ContinuousSoundPlayer* p = ref.get();
        if (!p) continue;
        // The skipped player counts here too, as it may be picked next and must fade in over this
        // time. With fadeDuration 1 and clips of 4 s and 1.2 s, the limits are 2 and 0.6, so the
        // fade is 0.6 s.
        fadeOut = std::min(fadeOut, p->maxFade());
        if (p != except) candidates.push_back(p);
    }
    if (candidates.empty()) {
        // A single player has nobody to hand over to: the sound ends with its clip.
        Log::Error("ContinuousSound '", gameObject()->name(), "' needs at least two players");
        return;
    }
    ContinuousSoundPlayer* next = candidates[Random::Range(0, static_cast<int>(candidates.size()))];
    next->Play(fadeIn, fadeOut);
}

}  // namespace game
