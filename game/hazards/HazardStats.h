#pragma once
// HazardStats: what the hazards and the track's collectables did in the run, for the report line:
// walls= the walls broken, coins= the track coins collected, nearmiss= the near-miss markers
// collected. Counted by Wall, CollectableCoin and NearMissCollector for the whole process (one
// run); tests reset them.
namespace game {

struct HazardStats {
    static inline int wallsBroken = 0;
    static inline int coinsCollected = 0;
    static inline int nearMisses = 0;
    static void Reset() {
        wallsBroken = 0;
        coinsCollected = 0;
        nearMisses = 0;
    }
};

}  // namespace game
