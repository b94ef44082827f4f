/*
 * Copies the input module's pointer into UiInput once a frame and passes on its screen size
 * changes. Scripted touches go the other way, into the device queue, so they show in `pointer`
 * only after the input module has handled them and BeginFrame has run.
 */
#include "engine/ui/UiInput.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {
void FromInputModule(UiInput& ui) {
    InputSystem& in = Input::System();
    ui.pointer.position = in.pointerPosition();
    ui.pointer.pressed = in.pointerPressed();
    ui.pointer.held = in.pointerHeld();
    ui.pointer.released = in.pointerReleased();
    // Release is included so the pointer still counts as present in the frame where the touch
    // lifts.
    ui.pointer.present = in.pointerHeld() || in.pointerReleased();
}
}  // namespace

UiInput::UiInput() : source(FromInputModule) {
    screenChanged_ =
        Input::System().resolutionChanged().Subscribe([this] { resolutionChanged.Invoke(screenSize()); });
}

void UiInput::Press(Vector2 position) {
    scripted_ = position;
    Input::System().QueueDeviceEvent(InputEvent::PointerDown(position));
}

void UiInput::Move(Vector2 position) {
    scripted_ = position;
    Input::System().QueueDeviceEvent(InputEvent::PointerMove(position));
}

void UiInput::Release() {
    Input::System().QueueDeviceEvent(InputEvent::PointerUp(scripted_));
}

void UiInput::BeginFrame() {
    // With an empty source, `pointer` keeps whatever was last written to it.
    if (source) source(*this);
}

Vector2 UiInput::screenSize() const {
    InputSystem& in = Input::System();
    return Vector2(static_cast<float>(in.screenWidth()), static_cast<float>(in.screenHeight()));
}

void UiInput::SetScreenSize(Vector2 size) {
    Vector2 before = screenSize();
    Input::System().SetScreenSizeSilently(static_cast<int>(size.x), static_cast<int>(size.y));
    // The silent setter leaves the event to this method. Sizes are compared after truncation to
    // whole pixels, so going from 1080 to 1080.4 raises nothing.
    if (screenSize() != before) resolutionChanged.Invoke(screenSize());
}

}  // namespace engine
