/*
 * Opens the SDL window with an OpenGL ES 3 context and closes both again. Create works in stages:
 * start SDL's video when no window holds it, set the GL attributes, create the window, then the
 * context, then check what kind of context came back. A failure is stored for lastError(), logged
 * and returned as nullptr. The video subsystem is shared through g_videoUsers: the first window
 * starts it and the last destructor stops it.
 */
#include "engine/platform/Window.h"

#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::string g_lastError;
int g_videoUsers = 0;

bool Fail(const std::string& what) {
    // SDL_GetError holds the latest message, so this has to run before another SDL call replaces
    // it.
    g_lastError = what + ": " + SDL_GetError();
    Log::Error(g_lastError);
    return false;
}
}  // namespace

const std::string& Window::lastError() {
    return g_lastError;
}

std::unique_ptr<Window> Window::Create(const Settings& s) {
    // Hints go in before SDL_InitSubSystem, which picks the driver; later windows keep what the
    // first one chose.
    if (g_videoUsers == 0) {
        if (s.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // The game keeps the display awake itself (Screen::sleepTimeout), not by SDL's default.
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        // Touch and mouse arrive separately; the event pump merges them into one pointer.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Fail("SDL video init failed");
            return nullptr;
        }
        // Without a display SDL falls back to drivers that show nothing: a window nobody can
        // see would run for ever. Only a driver asked for by name (SDL_VIDEODRIVER) may do that.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        if (!s.offscreen && driver && (!asked || !*asked) &&
            (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
            g_lastError =
                "there is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                "use --headless to play without a window, or --screenshot FILE to render offscreen";
            Log::Error(g_lastError);
            // No window has been counted yet, so no destructor would stop the subsystem.
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            return nullptr;
        }
    }
    // Counted before the object exists, so an early return below destroys w and its destructor
    // takes the count back.
    ++g_videoUsers;
    std::unique_ptr<Window> w(new Window());
    w->offscreen_ = s.offscreen;
    // SDL reads these attributes when it creates the window and context, so they come first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The renderer draws into its own framebuffers; the window's needs neither depth nor samples.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (s.offscreen) flags |= SDL_WINDOW_HIDDEN;
    w->window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width,
                                  s.height, flags);
    if (!w->window_) {
        Fail("SDL window creation failed");
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        Fail("GL ES 3.0 context creation failed");
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // epoxy reports 10 * major + minor, so 3.0 is 30. Desktop GL 4.6 would pass as 46, hence the
    // second test; both need the context made current above.
    if (epoxy_gl_version() < 30 || epoxy_is_desktop_gl()) {
        g_lastError = "the GL context is not OpenGL ES 3.0 or later";
        Log::Error(g_lastError);
        return nullptr;
    }
    return w;
}

Window::~Window() {
    // The context goes before its window; either may be null after a failed Create.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (--g_videoUsers == 0) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(window_, context_);
}
void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}
// Acts on the current context, so MakeCurrent comes first.
bool Window::SetSwapInterval(int interval) {
    return SDL_GL_SetSwapInterval(interval) == 0;
}
void Window::GetSize(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
}
void Window::GetDrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void Window::SetScreenSaver(bool allowed) {
    if (allowed)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

}  // namespace engine
