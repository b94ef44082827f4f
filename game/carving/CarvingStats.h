#pragma once
// CarvingStats: what the run carved, for the headless summary line: the length of wood cut
// (scene units along the trunks) and the spirals that broke off. Counted by Trunk::Dig and
// Spiral::Break; kept for the process, reset by the caller that starts a measured run.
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
