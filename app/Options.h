#pragma once
// The typed options of one knife-game run, filled from the command line by ParseCommandLine
// (app/CommandLine.cpp, the one place where options are declared) and read by GameSession and by
// the game's boot (the `boot` part, game::BootOptions).
//
// Adding an option takes three small edits:
//   1. a field here with its default (or in game::BootOptions, game/flow/GameBoot.h, when the
//      game's boot acts on it);
//   2. one declaration in ParseCommandLine: name, help text, range or allowed values;
//   3. reading the field where it acts (GameSession, app/GameSession.cpp, for the loop, the
//      window and the scene; BootGame for the game), and a row in the README's option table.
// A value out of range or of the wrong form never reaches these fields: the run ends with the
// message and exit code 2.
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "game/bot/InputRecording.h"
#include "game/economy/EconomyRun.h"
#include "game/flow/GameBoot.h"
#include "game/fx/FxRun.h"
#include "game/knife/PressScript.h"
#include "game/ui/ScreenPreview.h"

struct Options {
    bool headless = false;   // no window and no GL, on a virtual clock of 60 frames a second
    int frames = -1;         // -1: until the window closes (600 headless, 60 for a screenshot)
    int seed = 0;            // shared random generator
    std::string screenshot;  // render offscreen and write this PNG after the last frame
    std::string scene;       // "demo", or empty for the game
    std::optional<engine::RuntimePlatform> platform;  // run as this platform
    int width = 540;                                  // window or screenshot size in pixels
    int height = 960;
    float autorun = 0.0f;              // > 0: the autorun development run at this speed (units per second)
    std::string frameTimes;            // write one CSV row of frame times per frame to this file
    std::optional<int> msaa;           // multisampling of the drawn screen; unset: 4 in a window, 0 offscreen
    bool checkAssets = false;          // validate the content and exit
    game::BootOptions boot;            // what the game's boot acts on
    game::FxOptions fx;                // the effects' part of the run (audio recording)
    std::vector<game::Press> presses;  // scripted presses of the screen, in order (--press)
    game::UiOptions ui;                // the interface's part of the run (a screen to open)
    game::EconomyOptions economy;      // scoring and economy (which fever the knife plays)
    bool bot = false;                  // the built-in player plays (--bot)
    std::string record;                // write the run's input to this file (--record)
    std::string replayFile;            // play this recording back (--replay); its level and seed apply
    game::InputRecording replay;       // the recording read from replayFile
};

// Fills `out` from the command line. Returns -1 when the run goes on; otherwise the exit code
// the process ends with: 0 after printing the help to `help`, 2 after writing the problem to
// `errors` (an unknown option, a missing value, a value out of range or of the wrong form).
int ParseCommandLine(int argc, const char* const* argv, Options& out, std::ostream& help,
                     std::ostream& errors);
