#pragma once
// Resizes a window the way the player's drag or the system's rotation does: from outside the
// process, through the X server, so the game only learns of it from the events it polls. Kept
// apart because the X11 headers' macros clash with engine names.
#include <SDL2/SDL.h>

bool ResizeFromOutside(SDL_Window* window, int width, int height);
