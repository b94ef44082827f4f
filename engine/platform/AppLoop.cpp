#include "engine/platform/AppLoop.h"

#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/Application.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"

namespace engine {

AppLoop::AppLoop(AppLoopSettings settings) : settings_(std::move(settings)) {}

AppLoop::~AppLoop() {
    // The GL backend must go while its context still exists.
    if (backend_ && runtime_ && Runtime::HasCurrent() && &Runtime::Current() == runtime_) {
        if (window_) window_->MakeCurrent();
        RenderSystem::Get().SetBackend(nullptr);
    }
    backend_ = nullptr;
    window_.reset();
}

double AppLoop::Now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool AppLoop::Open(Runtime& runtime) {
    runtime_ = &runtime;
    RenderSystem& render = RenderSystem::Get();
    // Running as a phone: the keyboard-only development shortcuts stay off.
    Input::System().keyboardPresent = !Application::isMobilePlatform();
    if (settings_.mode == AppLoopSettings::Mode::Headless) {
        render.drawing = false;
        return true;
    }
    Window::Settings ws = settings_.window;
    ws.offscreen = settings_.mode == AppLoopSettings::Mode::Offscreen;
    window_ = Window::Create(ws);
    if (!window_) return false;
    events_.followWindowVisibility = !window_->offscreen();
    auto backend = std::make_unique<GlBackend>(settings_.msaaSamples);
    if (!backend->ok()) {
        Log::Error("The GL programs could not be built; nothing will be drawn");
    }
    Log::Info("Renderer: ", backend->rendererName());
    backend->presentToWindow = !window_->offscreen();
    backend_ = backend.get();
    render.SetBackend(std::move(backend));
    render.drawing = true;
    int dw = ws.width, dh = ws.height;
    if (!window_->offscreen()) window_->GetDrawableSize(dw, dh);
    Input::System().SetScreenSizeSilently(dw, dh);
    return true;
}

void AppLoop::ApplySettings() {
    if (!window_) return;
    const int interval = QualitySettings::vSyncCount();
    if (interval != appliedSwapInterval_) {
        window_->SetSwapInterval(interval);
        appliedSwapInterval_ = interval;
    }
    const int sleep = Screen::sleepTimeout();
    if (sleep != appliedSleep_) {
        window_->SetScreenSaver(sleep != SleepTimeout::NeverSleep);
        appliedSleep_ = sleep;
    }
}

bool AppLoop::RunFrame() {
    if (!runtime_) return false;
    if (settings_.frames >= 0 && framesRun_ >= static_cast<uint64_t>(settings_.frames)) return false;
    if (Application::quitRequested()) return false;
    InputSystem& input = Input::System();
    if (window_) {
        if (!events_.Poll(input, lifecycle_, window_.get())) return false;
        if (lifecycle_.paused()) {
            // In the background no frame runs: wait for the next event (or a tenth of a second)
            // and let the caller come back. Time in the background is not game time.
            SDL_WaitEventTimeout(nullptr, 100);
            lastTime_ = -1.0;
            limiter_.Reset();
            return !events_.quit();
        }
        // The drawable follows the window (a resize, a rotation): the screen size, and with it
        // the cameras' viewports and aspect, the interface scale and the screenshot, follow it
        // from this frame on, whether or not an event said so.
        if (!window_->offscreen()) {
            int dw = 0, dh = 0;
            window_->GetDrawableSize(dw, dh);
            if (dw > 0 && dh > 0 && (dw != input.screenWidth() || dh != input.screenHeight()))
                input.QueueDeviceEvent(InputEvent::Resize(dw, dh));
        }
        ApplySettings();
    }

    double dt = settings_.fixedStep;
    if (dt <= 0.0) {
        const double now = Now();
        const double fallback =
            Application::targetFrameRate() > 0 ? 1.0 / Application::targetFrameRate() : 1.0 / 60.0;
        dt = lastTime_ < 0.0 ? fallback : now - lastTime_;
        lastTime_ = now;
    }
    runtime_->Step(dt);
    ++framesRun_;
    if (window_ && !window_->offscreen()) window_->Swap();

    if (settings_.fixedStep <= 0.0 && QualitySettings::vSyncCount() == 0 &&
        Application::targetFrameRate() > 0) {
        const double wait = limiter_.DelayAfterFrame(Now(), 1.0 / Application::targetFrameRate());
        if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    return true;
}

uint64_t AppLoop::Run() {
    while (RunFrame()) {
    }
    lifecycle_.Quit();
    return framesRun_;
}

bool AppLoop::SaveScreenshot(const std::string& path) {
    return Screenshot::Save(path);
}

}  // namespace engine
