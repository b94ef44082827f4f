#pragma once
// KnifeRunStats: what the knives did over a run, for the run's report line: jumps made and deaths
// (jumps= and deaths=). The knife counts into it; the counter lives in the kept scene, so
// restarts, revives and the levels that follow keep adding up. Sections and distance are the
// run meter's.
#include "game/util/GameCommon.h"

namespace game {

class KnifeRunStats : public ComponentT<KnifeRunStats> {
public:
    static KnifeRunStats* instance;

    int jumps = 0;
    int deaths = 0;

    // The counter of this run, made on first use.
    static KnifeRunStats& Get();
    static void CountJump() { Get().jumps += 1; }
    static void CountDeath() { Get().deaths += 1; }

    void OnDestroy() override;
};

}  // namespace game
