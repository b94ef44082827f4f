#pragma once
// A small interface that shows the toolkit at work, for the demo scene and its screenshot: a
// rounded panel with a title, a gauge filling radially, and a button whose label counts its
// clicks. Built in code on a new overlay canvas.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

struct UiDemoPanel {
    Canvas* canvas = nullptr;
    Image* gauge = nullptr;
    Button* button = nullptr;
    Text* label = nullptr;

    // gaugeFill: the radial fill shown at start (0..1); the gauge then fills at fillPerSecond
    // and wraps around.
    static UiDemoPanel Build(float gaugeFill = 0.7f, float fillPerSecond = 0.25f);
    // Where the button's middle is on screen (pixels), for a scripted tap.
    Vector2 ButtonCentre() const;
};

}  // namespace engine
