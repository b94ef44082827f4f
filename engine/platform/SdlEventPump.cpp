/*
 * Drains SDL's event queue and turns what concerns the game into pointer, key and resize events
 * for the input system, background and foreground calls for the lifecycle, and a quit flag. Poll
 * hands events one at a time, with fresh window sizes, to Handle, which first refreshes the scale
 * and drawable size and then dispatches. FromWindow reads those fields, so they have to be set
 * before a position is converted. owner_ and finger_ carry the contact in progress from one event,
 * and one Poll, to the next.
 */
#include "engine/platform/SdlEventPump.h"

#include "engine/platform/Window.h"

namespace engine {

// With a 540x960 window on a 1080x1920 drawable both scales are 2: the point (100, 0) becomes
// (200, 1919), the top row, and (100, 959) becomes (200, 1).
Vector2 SdlEventPump::FromWindow(float x, float y) const {
    return {x * scaleX_, static_cast<float>(drawableHeight_ - 1) - y * scaleY_};
}

bool SdlEventPump::Poll(InputSystem& input, AppLifecycle& lifecycle, const Window* window) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Read after the event is taken: taking it is what updates the window's size, so a
        // resize event carries the new size and the pointer maps with it.
        int ww = 1, wh = 1, dw = 1, dh = 1;
        if (window) {
            window->GetSize(ww, wh);
            window->GetDrawableSize(dw, dh);
        }
        Handle(e, input, lifecycle, ww, wh, dw, dh);
    }
    // quit_ is not cleared again, so after a close request later calls return false too.
    return !quit_;
}

void SdlEventPump::Handle(const SDL_Event& e, InputSystem& input, AppLifecycle& lifecycle, int ww, int wh,
                          int dw, int dh) {
    // A zero drawable size counts as 1, and a zero window size below gives scale 1 instead of a
    // division by zero.
    drawableWidth_ = dw > 0 ? dw : 1;
    drawableHeight_ = dh > 0 ? dh : 1;
    scaleX_ = ww > 0 ? static_cast<float>(drawableWidth_) / ww : 1.0f;
    scaleY_ = wh > 0 ? static_cast<float>(drawableHeight_) / wh : 1.0f;
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            lifecycle.EnterBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            lifecycle.EnterForeground();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    if (followWindowVisibility) lifecycle.EnterBackground();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (followWindowVisibility) lifecycle.EnterForeground();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    input.QueueDeviceEvent(InputEvent::Resize(drawableWidth_, drawableHeight_));
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    quit_ = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (owner_ != Owner::None) break;
            owner_ = Owner::Mouse;
            input.QueueDeviceEvent(InputEvent::PointerDown(
                FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y))));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // A release counts for the contact that owns the pointer; a press ignored above has
            // its release ignored here.
            if (owner_ != Owner::Mouse) break;
            owner_ = Owner::None;
            input.QueueDeviceEvent(InputEvent::PointerUp(
                FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y))));
            break;
        case SDL_MOUSEMOTION:
            // Moves without a button held pass through as hover; a finger in charge blocks them.
            if (e.motion.which == SDL_TOUCH_MOUSEID || owner_ == Owner::Finger) break;
            input.QueueDeviceEvent(InputEvent::PointerMove(
                FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))));
            break;
        case SDL_FINGERDOWN:
            if (owner_ != Owner::None) break;
            owner_ = Owner::Finger;
            finger_ = e.tfinger.fingerId;
            // SDL gives touch positions as fractions of the window, so they are multiplied up to
            // window coordinates first: 0.5 across a 540-wide window is 270.
            input.QueueDeviceEvent(InputEvent::PointerDown(FromWindow(e.tfinger.x * ww, e.tfinger.y * wh)));
            break;
        case SDL_FINGERMOTION:
            if (owner_ != Owner::Finger || e.tfinger.fingerId != finger_) break;
            input.QueueDeviceEvent(InputEvent::PointerMove(FromWindow(e.tfinger.x * ww, e.tfinger.y * wh)));
            break;
        case SDL_FINGERUP:
            if (owner_ != Owner::Finger || e.tfinger.fingerId != finger_) break;
            // A second finger still down does not take over: its motion stays ignored until a new
            // press.
            owner_ = Owner::None;
            input.QueueDeviceEvent(InputEvent::PointerUp(FromWindow(e.tfinger.x * ww, e.tfinger.y * wh)));
            break;
        case SDL_KEYDOWN:
            // The SDL keycode is cast as it is, so Key's values have to equal SDL's keycodes.
            input.QueueDeviceEvent(InputEvent::KeyDown(static_cast<Key>(e.key.keysym.sym)));
            break;
        case SDL_KEYUP:
            input.QueueDeviceEvent(InputEvent::KeyUp(static_cast<Key>(e.key.keysym.sym)));
            break;
        default:
            break;
    }
}

}  // namespace engine
