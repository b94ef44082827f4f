#pragma once
// Command-line options of knife-game. Every option is listed in the README.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/flow/GameBoot.h"
#include "game/fx/FxRun.h"

struct Options {
    bool headless = false;
    int frames = -1;  // -1: run until the window closes
    int seed = 0;
    bool seedGiven = false;
    bool help = false;
    bool checkAssets = false;  // validate the content and exit
    game::BootOptions boot;    // the game flow's options
    game::FxOptions fx;        // the effects' options
    float autorun = 0.0f;      // > 0: the autorun development run at this speed (units per second)
    std::string screenshot;    // render offscreen and write this PNG after the last frame
    std::string scene;         // "demo", or empty for the game
    std::string platform;      // run as this platform ("android", "iphone", ...)
    int width = 540;           // window or screenshot size in pixels
    int height = 960;
    std::vector<std::string> errors;
};

Options ParseOptions(int argc, char** argv);
std::string UsageText();
