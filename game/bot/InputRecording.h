#pragma once
// InputRecording: the input of one run, frame by frame, as a text file that --record writes and
// --replay plays back. Replayed on the virtual clock (headless or screenshot runs) from the same
// starting saves, the same events in the same frames give the same run: the recording keeps the
// starting level number and the random seed the run was started with, and the replay starts
// from them.
//
//   knife-recording 1
//   level 1
//   seed 0
//   frames 7200
//   events
//   61 down 270 480
//   62 up 270 480
//   300 keydown 32
//
// Each event line: the frame that sees it (the first frame is 1), then down / up / move with the
// pointer position in pixels (origin bottom left), or keydown / keyup with the key's code.
// Lines are in frame order; events of one frame apply in file order.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace game {

struct RecordedEvent {
    uint64_t frame = 0;
    engine::InputEvent event;
};

struct InputRecording {
    static constexpr int kVersion = 1;

    int level = -1;  // the starting level number; -1: the saved one
    int seed = 0;    // the shared random generator's seed
    int frames = 0;  // frames the recorded run lasted (0: unknown)
    std::vector<RecordedEvent> events;

    std::string ToText() const;
    // False with a message naming the line on a malformed text.
    static bool FromText(const std::string& text, InputRecording& out, std::string& error);

    // Files. False with a message naming the file (and the line) on failure.
    bool Write(const std::string& path, std::string& error) const;
    static bool Read(const std::string& path, InputRecording& out, std::string& error);
};

}  // namespace game
