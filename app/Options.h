#pragma once
// Command-line options of knife-game. Every option is listed in the README.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/flow/GameBoot.h"

struct Options {
    bool headless = false;
    int frames = -1;  // -1: run until the window closes
    int seed = 0;
    bool seedGiven = false;
    bool help = false;
    game::BootOptions boot;  // the game flow's options
    float autorun = 0.0f;    // > 0: the autorun development run at this speed (units per second)
    std::vector<std::string> errors;
};

Options ParseOptions(int argc, char** argv);
std::string UsageText();
