/*
 * Keeps the paused and quit flags and tells the current runtime only when one really changes, so
 * repeated calls send nothing twice. Without a runtime the flags still change. After quitting,
 * pause and resume are ignored.
 */
#include "engine/platform/AppLifecycle.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"

namespace engine {

void AppLifecycle::EnterBackground() {
    if (paused_ || quit_) return;
    paused_ = true;
    Application::SetFocused(false);
    if (Runtime::HasCurrent()) Runtime::Current().SendApplicationPause(true);
}

void AppLifecycle::EnterForeground() {
    if (!paused_ || quit_) return;
    paused_ = false;
    Application::SetFocused(true);
    if (Runtime::HasCurrent()) Runtime::Current().SendApplicationPause(false);
}

void AppLifecycle::Quit() {
    if (quit_) return;
    quit_ = true;
    if (Runtime::HasCurrent()) Runtime::Current().SendApplicationQuit();
}

}  // namespace engine
