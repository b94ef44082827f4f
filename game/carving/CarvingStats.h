#pragma once
// CarvingStats: what the run carved, for the report line: carved= the length of wood cut (scene
// units along the trunks, two decimals) and spirals= the spirals that broke off. Counted by
// Trunk::Dig and Spiral::Break for the whole process (one run); tests reset them.
namespace game {

struct CarvingStats {
    static inline double carvedLength = 0.0;
    static inline int brokenSpirals = 0;
    static void Reset() {
        carvedLength = 0.0;
        brokenSpirals = 0;
    }
};

}  // namespace game
