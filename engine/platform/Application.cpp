/*
 * Holds the process-wide settings in one shared state that the static methods of Application and
 * QualitySettings read and write. Quitting is only a flag here: Quit and Fail raise it, and the
 * main loop polls it before a frame. Failure is stored as text, and a non-empty text is what marks
 * the run as failed.
 */
#include "engine/platform/Application.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Just the starting value: SetPlatform replaces it at run time, so platform checks made through
// Application follow the override and not the build.
constexpr RuntimePlatform kBuiltFor =
#if defined(__ANDROID__)
    RuntimePlatform::Android;
#elif defined(__APPLE__)
    RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
    RuntimePlatform::WindowsPlayer;
#else
    RuntimePlatform::LinuxPlayer;
#endif

struct State {
    RuntimePlatform platform = kBuiltFor;
    bool focused = true;
    int targetFrameRate = -1;
    int vSyncCount = 0;
    bool quit = false;
    std::string failure;
    std::function<bool(const std::string&)> urlHandler;
};

// Built on the first call, so code that runs during static initialisation can already use it.
State& S() {
    static State state;
    return state;
}

bool StartsWith(const std::string& s, const char* prefix) {
    // Searching backwards from position 0 can match only at the start, so the rest of a long
    // string is not scanned.
    return s.rfind(prefix, 0) == 0;
}

}  // namespace

RuntimePlatform Application::platform() {
    return S().platform;
}
void Application::SetPlatform(RuntimePlatform p) {
    S().platform = p;
}

// Matching is exact and case-sensitive. On an unknown name out keeps its old value, so a caller
// can preset a default.
bool Application::ParsePlatform(const std::string& name, RuntimePlatform& out) {
    struct {
        const char* name;
        RuntimePlatform value;
    } const table[] = {
        {"linux", RuntimePlatform::LinuxPlayer}, {"windows", RuntimePlatform::WindowsPlayer},
        {"osx", RuntimePlatform::OSXPlayer},     {"editor", RuntimePlatform::LinuxEditor},
        {"android", RuntimePlatform::Android},   {"iphone", RuntimePlatform::IPhonePlayer},
        {"ios", RuntimePlatform::IPhonePlayer},
    };
    for (auto& e : table) {
        if (name == e.name) {
            out = e.value;
            return true;
        }
    }
    return false;
}

const char* Application::PlatformName(RuntimePlatform p) {
    switch (p) {
        case RuntimePlatform::LinuxEditor:
            return "LinuxEditor";
        case RuntimePlatform::LinuxPlayer:
            return "LinuxPlayer";
        case RuntimePlatform::WindowsPlayer:
            return "WindowsPlayer";
        case RuntimePlatform::OSXPlayer:
            return "OSXPlayer";
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::IPhonePlayer:
            return "IPhonePlayer";
    }
    // Reached only by a value cast from outside the enum.
    return "?";
}

bool Application::isMobilePlatform() {
    return S().platform == RuntimePlatform::Android || S().platform == RuntimePlatform::IPhonePlayer;
}
bool Application::isEditor() {
    return S().platform == RuntimePlatform::LinuxEditor;
}
bool Application::isFocused() {
    return S().focused;
}
void Application::SetFocused(bool focused) {
    S().focused = focused;
}

int Application::targetFrameRate() {
    return S().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    // Zero and negative rates all become -1, so a reader needs to test only for a value above 0.
    S().targetFrameRate = fps <= 0 ? -1 : fps;
}

bool Application::OpenURL(const std::string& url) {
    if (!StartsWith(url, "http://") && !StartsWith(url, "https://") && !StartsWith(url, "mailto:")) {
        Log::Error("OpenURL refused (only http, https and mailto links): ", url);
        return false;
    }
    // The link check comes first, so a replacement handler is held to the same schemes as the
    // system one.
    if (S().urlHandler) return S().urlHandler(url);
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error("OpenURL failed: ", SDL_GetError());
        return false;
    }
    return true;
}

void Application::SetOpenURLHandler(std::function<bool(const std::string&)> handler) {
    S().urlHandler = std::move(handler);
}

void Application::Quit() {
    S().quit = true;
}
bool Application::quitRequested() {
    return S().quit;
}
// Both are cleared together because Fail sets both; a failure left behind would still make
// failed() true in the next run.
void Application::ClearQuitRequest() {
    S().quit = false;
    S().failure.clear();
}

void Application::Fail(const std::string& reason) {
    Log::Error(reason);
    if (S().failure.empty()) S().failure = reason.empty() ? "the run failed" : reason;
    S().quit = true;
}
bool Application::failed() {
    return !S().failure.empty();
}
const std::string& Application::failure() {
    return S().failure;
}

int QualitySettings::vSyncCount() {
    return S().vSyncCount;
}
void QualitySettings::SetVSyncCount(int count) {
    // Out-of-range counts are pulled to the nearest limit: -1 becomes 0 and 7 becomes 4.
    S().vSyncCount = std::clamp(count, 0, 4);
}

}  // namespace engine
