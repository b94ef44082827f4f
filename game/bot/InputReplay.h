#pragma once
// InputReplay: plays a recording back (--replay FILE): every recorded event goes on an input
// script at its frame, which replaces the device for the rest of the run. On the virtual clock,
// from the same starting saves, level and seed, the run repeats the recorded one exactly.
#include "game/bot/InputRecording.h"

namespace game {

class InputReplay {
public:
    static void Install(const InputRecording& recording);
};

}  // namespace game
