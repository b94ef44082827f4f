#pragma once
// InputRecorder: writes what the player did in this run (--record FILE): every frame, right after
// the input system has applied the frame's events, it reads the pointer's and the game's keys'
// edges and position and notes them as events of that frame, so any source (a finger, the mouse,
// --press, the bot) is recorded the same way. The keys noted are those the game reads (Space,
// the development keys M, A and F8). Finish writes the file (InputRecording.h).
//
// Frame phase: a hook of the input phase, after the input system (order -50).
#include <string>

#include "game/bot/InputRecording.h"

namespace game {

class InputRecorder {
public:
    // Starts recording the current runtime's input; level and seed are the run's starting ones.
    static void Start(const std::string& path, int level, int seed);
    // Stops and writes the file: false with a message when it cannot be written. True without a
    // recording.
    static bool Finish(std::string& error);
    static bool active();
    // The events noted so far.
    static const InputRecording& recording();
};

}  // namespace game
