#pragma once
// UiInput: what the interface reads of the outside world each frame: the primary pointer and
// the screen size. A runtime service; tests write it directly. A pointer source, when set,
// refreshes it at the start of the interface's PreUpdate pass (the input module plugs its
// primary pointer and screen size in there).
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
    // A mouse over the window hovers even when no button is down; a finger only exists while it
    // touches, so hover (enter / exit) follows the touch.
    bool present = false;
};

class UiInput : public RuntimeService {
public:
    static UiInput& Get() { return Runtime::Current().Service<UiInput>(); }

    PointerState pointer;

    // Drives a scripted press: call Press / Move / Release between frames; edges last one frame.
    void Press(Vector2 position);
    void Move(Vector2 position);
    void Release();
    // Clears the one-frame edges; the event system calls it after each frame's pass.
    void EndFrame();

    Vector2 screenSize() const { return screenSize_; }
    // Raises resolutionChanged (new size in pixels) when the size differs from the last one.
    void SetScreenSize(Vector2 size);
    Event<Vector2> resolutionChanged;

    // Pulled once per frame before pointer events are processed.
    std::function<void(UiInput&)> source;

private:
    Vector2 screenSize_{1080.0f, 1920.0f};
};

}  // namespace engine
