#pragma once
// Turns SDL events into the engine's: pointer and key events for the input system, resizes, and
// lifecycle changes. Called by the loop between frames (events then reach the game at the next
// frame's Phase::Input).
//
// One primary pointer: the first contact to go down (a finger, or the left mouse button) owns it
// until it goes up; other fingers and buttons are ignored meanwhile, and mouse events SDL
// synthesizes from touches are dropped so a touch never counts twice. Positions are converted
// to drawable pixels with the origin bottom-left, y up: y = height - 1 - y_sdl for whole pixels.
#include <SDL2/SDL.h>

#include <cstdint>

#include "engine/input/InputSystem.h"
#include "engine/platform/AppLifecycle.h"

namespace engine {

class Window;

class SdlEventPump {
public:
    // Routes every pending event, reading the window's sizes after each one. Returns false once
    // the user asked to close the game.
    bool Poll(InputSystem& input, AppLifecycle& lifecycle, const Window* window);
    // One event; window sizes given explicitly so tests can feed synthetic events.
    void Handle(const SDL_Event& e, InputSystem& input, AppLifecycle& lifecycle, int windowWidth,
                int windowHeight, int drawableWidth, int drawableHeight);
    bool quit() const { return quit_; }
    // Whether hiding or minimizing the window sends the game to the background (not for
    // offscreen windows, which are never shown).
    bool followWindowVisibility = true;

private:
    enum class Owner { None, Mouse, Finger };
    Vector2 FromWindow(float x, float y) const;
    Owner owner_ = Owner::None;
    int64_t finger_ = 0;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    int drawableWidth_ = 1, drawableHeight_ = 1;
    bool quit_ = false;
};

}  // namespace engine
