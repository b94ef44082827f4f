#pragma once
// ProgressSave: where the player stands on the progress gauge, saved under "ProgressSave" as
// compact JSON: {"ProgressIndex":1,"CurrentProgress":2}. ProgressToDisplay: the progress of one
// won level, waiting to be shown on the game-won screen.
#include <memory>

#include "game/economy/ProgressData.h"

namespace game {

struct ProgressSave {
    template <class V>
    void Fields(V& v) {
        v("ProgressIndex", ProgressIndex);
        v("CurrentProgress", CurrentProgress);
    }
    int ProgressIndex = 0;    // the current stage
    int CurrentProgress = 0;  // won levels counted in it
};

struct ProgressToDisplay {
    int Progress = 0;  // the new count of won levels in the stage
    bool IsProgressCompleted = false;
    std::shared_ptr<ProgressData> Data;  // the stage
    bool IsProgressDisplayed = false;    // the completion was shown
};

}  // namespace game
