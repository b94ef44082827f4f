#pragma once
// The SDL2 window and its OpenGL ES 3.0 context (entry points through libepoxy).
//
// Offscreen: SDL's "offscreen" video driver, which on Mesa makes an EGL pbuffer rendered by the
// software rasterizer (llvmpipe), so tests, CI and screenshots need no X server and no GPU. The
// driver is chosen before SDL's video starts; a process uses one driver for all its windows.
#include <SDL2/SDL.h>

#include <memory>
#include <string>

namespace engine {

class Window {
public:
    struct Settings {
        std::string title = "Drawknife";
        int width = 540;  // portrait, phone proportions
        int height = 960;
        bool resizable = true;
        bool offscreen = false;
    };

    // nullptr (and the reason in lastError()) when SDL video, the window or a GL ES 3 context
    // cannot be made, and for a window that would not be seen: SDL found no display and fell
    // back to its offscreen or dummy driver without being asked to (SDL_VIDEODRIVER).
    static std::unique_ptr<Window> Create(const Settings& settings);
    static const std::string& lastError();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return window_; }
    bool offscreen() const { return offscreen_; }
    void MakeCurrent();
    void Swap();
    // The GL swap interval (vertical sync count); false when the driver refuses it.
    bool SetSwapInterval(int interval);
    // Size in window coordinates and in drawable pixels (they differ on high-density displays).
    void GetSize(int& width, int& height) const;
    void GetDrawableSize(int& width, int& height) const;
    // Screen saver and display sleep: allowed or not.
    void SetScreenSaver(bool allowed);

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool offscreen_ = false;
};

}  // namespace engine
