#pragma once
// The input state of one runtime: the primary pointer, the keys and the screen size. Game code
// reads it through the Input and Screen facades; the platform layer and scripts feed it.
//
// Frame contract: raw events are queued at any time (QueueDeviceEvent, a script); at
// Phase::Input of each frame they are applied in order and the edges of that frame computed
// once: pressed/released are true for exactly the frame whose events changed the state, held is
// the state after the frame's events. So a down and an up inside one frame read as pressed and
// released, not held.
//
// Primary pointer: the first contact (first finger or the left mouse button) that goes down
// owns the pointer until it goes up; the platform layer does the merging and reports only that
// contact. While a script is installed, device pointer and key events are dropped (resizes are
// kept: the window is still real).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputEvent.h"
#include "engine/input/ScriptedInput.h"

namespace engine {

class InputSystem : public RuntimeService {
public:
    // Portrait phone proportions until a window or a test says otherwise.
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    InputSystem();
    ~InputSystem() override;

    void QueueDeviceEvent(const InputEvent& event);
    void UseScript(std::shared_ptr<ScriptedInput> script) { script_ = std::move(script); }
    const std::shared_ptr<ScriptedInput>& script() const { return script_; }

    // Applies the queued events; the Phase::Input hook calls it once per frame.
    void BeginFrame();

    bool pointerPressed() const { return pointerPressed_; }
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerReleased() const { return pointerReleased_; }
    Vector2 pointerPosition() const { return pointerPosition_; }

    bool keyPressed(Key key) const { return Contains(keysPressed_, key); }
    bool keyHeld(Key key) const { return Contains(keysHeld_, key); }
    bool keyReleased(Key key) const { return Contains(keysReleased_, key); }
    bool anyKeyPressed() const { return !keysPressed_.empty(); }

    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    // Sets the size at once, without the change notification (start-up, tests).
    void SetScreenSizeSilently(int width, int height);
    // Raised inside BeginFrame when a resize changed the width or the height (an orientation
    // change is a size change).
    Event<>& resolutionChanged() { return resolutionChanged_; }

    // Desktop builds have a hardware keyboard; the platform layer clears this for phone platforms.
    bool keyboardPresent = true;
    // Screen sleep setting (see Screen.h); the platform layer applies it.
    int sleepTimeout = -2;

private:
    static bool Contains(const std::vector<Key>& keys, Key key);
    void Apply(const InputEvent& event);

    std::vector<InputEvent> queue_;
    std::vector<InputEvent> frameEvents_;
    std::shared_ptr<ScriptedInput> script_;
    int hook_ = 0;

    bool pointerPressed_ = false;
    bool pointerHeld_ = false;
    bool pointerReleased_ = false;
    Vector2 pointerPosition_;
    std::vector<Key> keysHeld_;
    std::vector<Key> keysPressed_;
    std::vector<Key> keysReleased_;

    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
    bool resized_ = false;
    Event<> resolutionChanged_;
};

}  // namespace engine
