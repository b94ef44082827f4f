#pragma once
// UiInput: what the interface reads of the outside world each frame: the primary pointer and
// the screen size, both taken from the input module (engine/input) at the start of the
// interface's PreUpdate pass. A runtime service.
//
// The pointer behaves as a finger: it is over something only while it touches, so enter comes
// with the press and exit with the release. Press / Move / Release queue device events into the
// input module, exactly as a real touch would arrive (seen by the next frame); code that wants
// to feed the interface directly replaces `source` and writes `pointer` itself.
//
// Screen coordinates are pixels with the origin at the bottom-left and y up.
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/math/Vector2.h"

namespace engine {

struct PointerState {
    Vector2 position;
    bool pressed = false;   // went down this frame
    bool held = false;      // down now (true in the pressed frame too)
    bool released = false;  // went up this frame
    // Over the screen: hover (enter / exit) follows it.
    bool present = false;
};

class UiInput : public RuntimeService {
public:
    UiInput();
    static UiInput& Get() { return Runtime::Current().Service<UiInput>(); }

    PointerState pointer;

    // Scripted touches, through the input module's device queue; Release lifts where the last
    // Press or Move put the touch.
    void Press(Vector2 position);
    void Move(Vector2 position);
    void Release();

    // Refreshes `pointer` (through `source`); the interface's PreUpdate pass calls it.
    void BeginFrame();
    // By default reads the input module's primary pointer.
    std::function<void(UiInput&)> source;

    Vector2 screenSize() const;
    // Sets the screen size at once (start-up, tests); raises resolutionChanged when it changed.
    void SetScreenSize(Vector2 size);
    // Raised with the new size in pixels after the screen's width or height changed (the input
    // module's notification, or SetScreenSize).
    Event<Vector2> resolutionChanged;

private:
    Subscription screenChanged_;
    Vector2 scripted_;  // where the scripted touch is, for its release
};

}  // namespace engine
