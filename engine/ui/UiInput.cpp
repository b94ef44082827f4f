#include "engine/ui/UiInput.h"

namespace engine {

void UiInput::Press(Vector2 position) {
    pointer.position = position;
    pointer.pressed = true;
    pointer.held = true;
    pointer.released = false;
    pointer.present = true;
}

void UiInput::Move(Vector2 position) {
    pointer.position = position;
    pointer.present = true;
}

void UiInput::Release() {
    pointer.held = false;
    pointer.released = true;
}

void UiInput::EndFrame() {
    pointer.pressed = false;
    pointer.released = false;
}

void UiInput::SetScreenSize(Vector2 size) {
    if (size.x == screenSize_.x && size.y == screenSize_.y) return;
    screenSize_ = size;
    resolutionChanged.Invoke(size);
}

}  // namespace engine
