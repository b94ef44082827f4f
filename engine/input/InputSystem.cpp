#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace engine {

InputSystem::InputSystem() {
    // Order -100: input is read before any other Input-phase hook (UI event routing) looks at it.
    hook_ = Runtime::Current().AddHook(
        Phase::Input, [this] { BeginFrame(); }, -100);
}

InputSystem::~InputSystem() {
    if (Runtime::HasCurrent()) Runtime::Current().RemoveHook(hook_);
}

void InputSystem::QueueDeviceEvent(const InputEvent& event) {
    if (script_ && event.type != InputEvent::Type::Resize) return;
    queue_.push_back(event);
}

bool InputSystem::Contains(const std::vector<Key>& keys, Key key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void InputSystem::SetScreenSizeSilently(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

void InputSystem::BeginFrame() {
    pointerPressed_ = false;
    pointerReleased_ = false;
    keysPressed_.clear();
    keysReleased_.clear();
    resized_ = false;

    frameEvents_.clear();
    frameEvents_.swap(queue_);
    if (script_) {
        // This hook runs before the frame counter and the clock advance, so the frame about to
        // run is frameCount + 1 and it starts at the current unscaled time.
        const TimeState& t = Time::State();
        script_->Collect(t.frameCount + 1, t.unscaledTime, frameEvents_);
    }
    for (const InputEvent& e : frameEvents_)
        Apply(e);
    if (resized_) resolutionChanged_.Invoke();
}

void InputSystem::Apply(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::PointerDown:
            pointerPosition_ = e.position;
            if (!pointerHeld_) {
                pointerHeld_ = true;
                pointerPressed_ = true;
            }
            break;
        case T::PointerMove:
            pointerPosition_ = e.position;
            break;
        case T::PointerUp:
            pointerPosition_ = e.position;
            if (pointerHeld_) {
                pointerHeld_ = false;
                pointerReleased_ = true;
            }
            break;
        case T::KeyDown:
            // Key repeat from the device arrives as more downs; only the first one is an edge.
            if (!Contains(keysHeld_, e.key)) {
                keysHeld_.push_back(e.key);
                keysPressed_.push_back(e.key);
            }
            break;
        case T::KeyUp:
            if (Contains(keysHeld_, e.key)) {
                std::erase(keysHeld_, e.key);
                keysReleased_.push_back(e.key);
            }
            break;
        case T::Resize: {
            int w = std::max(1, static_cast<int>(e.position.x));
            int h = std::max(1, static_cast<int>(e.position.y));
            if (w != width_ || h != height_) {
                width_ = w;
                height_ = h;
                resized_ = true;
            }
            break;
        }
    }
}

}  // namespace engine
