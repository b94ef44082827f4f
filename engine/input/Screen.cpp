/*
 * Passes screen size, resize event and sleep setting straight through to the current runtime's
 * InputSystem; with nothing cached here, listeners of the resize event already read the new size.
 */
#include "engine/input/Screen.h"

#include "engine/input/Input.h"

namespace engine {

int Screen::width() {
    return Input::System().screenWidth();
}
int Screen::height() {
    return Input::System().screenHeight();
}
ScreenOrientation Screen::orientation() {
    return height() >= width() ? ScreenOrientation::Portrait : ScreenOrientation::Landscape;
}
Event<>& Screen::resolutionChanged() {
    return Input::System().resolutionChanged();
}
int Screen::sleepTimeout() {
    return Input::System().sleepTimeout;
}
void Screen::SetSleepTimeout(int timeout) {
    Input::System().sleepTimeout = timeout;
}

}  // namespace engine
