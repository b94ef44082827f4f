/*
 * Stores timed entries and pushed events until Collect moves the due ones into the frame's event
 * list, which the input system then applies in order.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

namespace engine {

ScriptedInput& ScriptedInput::AtFrame(uint64_t frame, const InputEvent& event) {
    entries_.push_back({true, frame, 0.0, event});
    return *this;
}

ScriptedInput& ScriptedInput::AtTime(double seconds, const InputEvent& event) {
    entries_.push_back({false, 0, seconds, event});
    return *this;
}

ScriptedInput& ScriptedInput::TapAtFrame(uint64_t frame, Vector2 position) {
    AtFrame(frame, InputEvent::PointerDown(position));
    return AtFrame(frame + 1, InputEvent::PointerUp(position));
}

// The max keeps the release after the press when last is below first: HoldFrames(5, 3) releases in
// frame 6.
ScriptedInput& ScriptedInput::HoldFrames(uint64_t first, uint64_t last, Vector2 position) {
    AtFrame(first, InputEvent::PointerDown(position));
    return AtFrame(std::max(first, last) + 1, InputEvent::PointerUp(position));
}

void ScriptedInput::Push(const InputEvent& event) {
    pushed_.push_back(event);
}

void ScriptedInput::Collect(uint64_t frame, double unscaledTime, std::vector<InputEvent>& out) {
    // The tiny epsilon keeps "at 0.5 s" on the frame that starts at 0.5 despite summed 1/60 steps.
    auto due = [&](const Entry& e) { return e.byFrame ? e.frame <= frame : e.time <= unscaledTime + 1e-9; };
    // Using <= also delivers entries whose frame or time has already passed, and erasing with the
    // same test delivers each one once.
    for (const Entry& e : entries_)
        if (due(e)) out.push_back(e.event);
    std::erase_if(entries_, due);
    // Pushed events follow the timed ones due this frame.
    out.insert(out.end(), pushed_.begin(), pushed_.end());
    pushed_.clear();
}

}  // namespace engine
