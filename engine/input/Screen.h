#pragma once
// The screen (window drawable) size in pixels and its change notification, plus the sleep
// setting. Backed by the current runtime's InputSystem; the platform layer reports resizes.
#include "engine/core/Event.h"

namespace engine {

enum class ScreenOrientation { Portrait, Landscape };

// Values of Screen::sleepTimeout besides a number of seconds.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Screen {
public:
    static int width();
    static int height();
    // Portrait when the screen is at least as tall as it is wide.
    static ScreenOrientation orientation();
    // Raised at the start of the first frame that sees a new width or height.
    static Event<>& resolutionChanged();

    // NeverSleep keeps the display awake (the screen saver is disabled while the game runs).
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);
};

}  // namespace engine
