#pragma once
// A list of timed pointer and key events that replaces the device: tests, headless runs and the
// player bot drive the game through it (install it with Input::UseScript).
//
// Timing: an event "at frame N" is seen by the frame whose Time::frameCount() is N (the first
// frame is 1). An event "at time T" is seen by the first frame that starts at unscaled time >= T
// (the frame that starts at 0 is frame 1). Events due in the same frame apply in the order they
// were added, so a down and an up in one frame make a press and a release in that frame.
#include <cstdint>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

class ScriptedInput {
public:
    ScriptedInput& AtFrame(uint64_t frame, const InputEvent& event);
    ScriptedInput& AtTime(double seconds, const InputEvent& event);
    // Down in frame `frame`, up in the next one: one press and one release, held for one frame.
    ScriptedInput& TapAtFrame(uint64_t frame, Vector2 position);
    // Held from frame `first` through frame `last` (released in last + 1).
    ScriptedInput& HoldFrames(uint64_t first, uint64_t last, Vector2 position);
    // Seen by the next frame: the bot reacts to what it sees this way.
    void Push(const InputEvent& event);

    // Called by the input system at the start of each frame with that frame's number and start
    // time; appends the events due, in order, and drops them from the script.
    void Collect(uint64_t frame, double unscaledTime, std::vector<InputEvent>& out);
    bool finished() const { return entries_.empty() && pushed_.empty(); }

private:
    struct Entry {
        bool byFrame;
        uint64_t frame;
        double time;
        InputEvent event;
    };
    std::vector<Entry> entries_;
    std::vector<InputEvent> pushed_;
};

}  // namespace engine
