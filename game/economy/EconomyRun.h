#pragma once
// The scoring and economy part of a run from the command line.
//
//   --fever stepped|continuous   which of the knife's two fevers the run plays (continuous, the
//                                default, is FeverV2; stepped is Fever, with its levels of smoke,
//                                fire and rainbow)
//
// Summary keys (see EconomyReport.cpp): score=, best=, rank= (the leaderboard rank of the
// cumulated score), stage= and stage_steps= (where the progress gauge stands), fevers= (fevers
// started), difficulty= (the adaptive difficulty rank).
#include <string>

namespace game {

struct EconomyOptions {
    std::string fever = "continuous";
};

// Call before the first frame.
void BeginEconomyRun(const EconomyOptions& options);

}  // namespace game
