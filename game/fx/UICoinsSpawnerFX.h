#pragma once
// UICoinsSpawnerFX: a burst of coins on the interface that fly to the money counter (the reward
// screen's payout). Each coin, taken from the shared pool ("CoinModel"), first springs out from
// the spawner to a random point of a ring around it, waits a moment, then flies to the counter's
// x and y (z 0; MoneyText, without which the coins come back to the spawner) and is destroyed. Every duration
// and wait is drawn in its authored range, so the coins arrive one after another.
//
// Units: radii in the spawner's local units (interface pixels on a canvas); seconds of game time.
#include <memory>

#include "engine/assets/Template.h"
#include "engine/tween/Ease.h"
#include "game/util/GameCommon.h"

namespace game {

class UICoinsSpawnerFX : public ComponentT<UICoinsSpawnerFX> {
public:
    template <class V>
    void Fields(V& v) {
        v("coinRef", coinRef);
        v("radiusMin", radiusMin);
        v("radiusMax", radiusMax);
        v("firstDurationMin", firstDurationMin);
        v("firstDurationMax", firstDurationMax);
        v("firstEase", firstEase);
        v("waitMin", waitMin);
        v("waitMax", waitMax);
        v("secondDurationMin", secondDurationMin);
        v("secondDurationMax", secondDurationMax);
        v("secondEase", secondEase);
    }
    std::shared_ptr<Template> coinRef;  // not used: coins come from the pool
    float radiusMin = 60.0f, radiusMax = 160.0f;
    float firstDurationMin = 0.3f, firstDurationMax = 0.5f;
    Ease firstEase = Ease::OutQuad;
    float waitMin = 0.05f, waitMax = 0.2f;
    float secondDurationMin = 0.5f, secondDurationMax = 0.8f;
    Ease secondEase = Ease::InQuad;

    static constexpr const char* kCoinPoolName = "CoinModel";

    void Play(int count, float delay = 0.0f);

private:
    Routine PlayAfter(int count, float delay);
};

}  // namespace game
