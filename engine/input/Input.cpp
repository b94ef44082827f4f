/*
 * Static forwarders that fetch the current runtime's InputSystem on each call and keep no state
 * here, so a runtime must be current, and pointer and key answers stay the same until that
 * system's next BeginFrame applies events.
 */
#include "engine/input/Input.h"

namespace engine {

InputSystem& Input::System() {
    return Runtime::Current().Service<InputSystem>();
}

bool Input::GetPointerDown() {
    return System().pointerPressed();
}
bool Input::GetPointer() {
    return System().pointerHeld();
}
bool Input::GetPointerUp() {
    return System().pointerReleased();
}
Vector2 Input::pointerPosition() {
    return System().pointerPosition();
}

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && GetPointerDown();
}
bool Input::GetMouseButton(int button) {
    return button == 0 && GetPointer();
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && GetPointerUp();
}
Vector3 Input::mousePosition() {
    return Vector3(pointerPosition(), 0.0f);
}

bool Input::GetKeyDown(Key key) {
    return System().keyPressed(key);
}
bool Input::GetKey(Key key) {
    return System().keyHeld(key);
}
bool Input::GetKeyUp(Key key) {
    return System().keyReleased(key);
}
bool Input::anyKeyDown() {
    return System().anyKeyPressed();
}
bool Input::keyboardPresent() {
    return System().keyboardPresent;
}

// Device events queued before this call stay queued, so the next BeginFrame applies them ahead of
// the script's first events.
void Input::UseScript(std::shared_ptr<ScriptedInput> script) {
    System().UseScript(std::move(script));
}

}  // namespace engine
