#pragma once
// The application's life as the game sees it: sent to the background (the window minimized or
// hidden, or the phone switching apps), back to the foreground, and quitting. Each change is told
// to every component once, through the current runtime: OnApplicationPause(true) on the way out
// (the save store flushes on it), OnApplicationPause(false) on the way back, OnApplicationQuit at
// the end. While paused the loop runs no frames.
namespace engine {

class AppLifecycle {
public:
    void EnterBackground();
    void EnterForeground();
    // OnApplicationQuit, once.
    void Quit();
    bool paused() const { return paused_; }
    bool quit() const { return quit_; }

private:
    bool paused_ = false;
    bool quit_ = false;
};

}  // namespace engine
