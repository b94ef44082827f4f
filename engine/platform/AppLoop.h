#pragma once
// The desktop main loop app/main.cpp runs: it owns the window (if any), installs the GL backend
// in the runtime's render system, and runs frames until asked to stop.
//
// Modes:
//   Window     a real window on the real clock: events, frame, present, swap, frame limiter
//              (Application::targetFrameRate, or the display's pace with a vertical sync count).
//   Offscreen  the same renderer into an offscreen window (no display needed): screenshots.
//   Headless   no SDL and no GL at all: the render phase is switched off, effects still simulate.
// With a fixed step, every frame advances the runtime's clock by exactly that many seconds
// (a virtual clock: headless runs, screenshots, the player bot), whatever the wall clock says.
//
// Each frame: SDL events (input, resize, lifecycle), the drawable size (the screen size follows
// it), then Runtime::Step, then present and swap. While the application is in the background
// RunFrame runs no frame: it waits up to a tenth of a second for an event and returns, and the
// clock does not count the time away. The loop ends after `frames` frames, on a window close or on
// Application::Quit(); OnApplicationQuit is sent once when it ends.
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/FrameLimiter.h"
#include "engine/platform/SdlEventPump.h"
#include "engine/platform/Window.h"

namespace engine {

class GlBackend;

struct AppLoopSettings {
    enum class Mode { Window, Offscreen, Headless };
    Mode mode = Mode::Window;
    Window::Settings window;
    int frames = -1;         // -1: until closed
    double fixedStep = 0.0;  // > 0: virtual clock; 0: real clock
    int msaaSamples = 4;
};

class AppLoop {
public:
    explicit AppLoop(AppLoopSettings settings);
    ~AppLoop();
    AppLoop(const AppLoop&) = delete;
    AppLoop& operator=(const AppLoop&) = delete;

    // Makes the window and the GL backend for `runtime` (which must stay alive while the loop
    // runs). False, with the reason logged, when no window or GL ES 3 context can be made.
    bool Open(Runtime& runtime);
    // Runs frames until the loop ends; returns the number of frames run.
    uint64_t Run();
    // One pass of the loop (a frame, or a short wait while in the background); false once the
    // loop should end.
    bool RunFrame();
    // Writes the last rendered frame as a PNG.
    bool SaveScreenshot(const std::string& path);

    Window* window() const { return window_.get(); }
    AppLifecycle& lifecycle() { return lifecycle_; }
    uint64_t framesRun() const { return framesRun_; }

private:
    void ApplySettings();
    double Now() const;

    AppLoopSettings settings_;
    Runtime* runtime_ = nullptr;
    std::unique_ptr<Window> window_;
    GlBackend* backend_ = nullptr;  // owned by the runtime's render system
    AppLifecycle lifecycle_;
    SdlEventPump events_;
    FrameLimiter limiter_;
    double lastTime_ = -1.0;
    uint64_t framesRun_ = 0;
    int appliedSwapInterval_ = -1;
    int appliedSleep_ = 0;
};

}  // namespace engine
