#pragma once
// The physics step of the game scene: Android phones step physics at 0.034 s (about 29.4 steps a
// second) and simulate at most 5 steps (0.17 s) in one frame; other platforms keep the scene's.
#include "game/util/GameCommon.h"

namespace game {

class TimeManager : public ComponentT<TimeManager> {
public:
    static constexpr float kAndroidFixedStep = 0.034f;
    static constexpr float kAndroidMaximumFrame = 0.17f;

    void Start() override;
};

}  // namespace game
