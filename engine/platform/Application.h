#pragma once
// Process-wide application facts and settings: which platform the game runs as, the target frame
// rate, opening links, quitting. Set from any phase; the desktop loop (AppLoop) applies them
// between frames.
//
// The platform is known at compile time (a desktop player here) but can be overridden at start
// (`knife-game --platform android`) so the phone-only code paths can be exercised on a desktop.
#include <functional>
#include <string>

namespace engine {

enum class RuntimePlatform { LinuxEditor, LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

class Application {
public:
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);
    // "linux", "windows", "osx", "editor", "android", "iphone" (or "ios"); false for anything else.
    static bool ParsePlatform(const std::string& name, RuntimePlatform& out);
    static const char* PlatformName(RuntimePlatform platform);
    static bool isMobilePlatform();
    static bool isEditor();
    // The game is running (always, once a loop runs; the flag exists for code written against
    // an editor that also runs it stopped).
    static bool isPlaying() { return true; }
    static bool isFocused();
    static void SetFocused(bool focused);

    // Frames per second the loop aims for; -1 (the default) runs as fast as the display allows.
    // Ignored while QualitySettings::vSyncCount() is above 0 (the display paces the frames).
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Opens a web or mail link in the system's handler (never through a shell). Only http:,
    // https: and mailto: links are accepted; anything else is refused with an error. Returns
    // whether the handler accepted it.
    static bool OpenURL(const std::string& url);
    // Replaces the system handler (headless runs and tests must never launch a browser).
    static void SetOpenURLHandler(std::function<bool(const std::string&)> handler);

    // Asks the loop to end after the current frame (OnApplicationQuit is sent before it ends).
    static void Quit();
    static bool quitRequested();
    // Forgets a quit request and a failure.
    static void ClearQuitRequest();
    // The run cannot go on (its first scene or level does not load): logs the reason, asks the
    // loop to end after this frame and makes the process end with exit code 1. The first reason
    // is kept.
    static void Fail(const std::string& reason);
    static bool failed();
    static const std::string& failure();
};

class QualitySettings {
public:
    // 0: no vertical sync (the frame limiter paces frames); 1: one frame per display refresh;
    // 2: every second refresh.
    static int vSyncCount();
    static void SetVSyncCount(int count);
};

}  // namespace engine
