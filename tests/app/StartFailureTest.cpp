// A game whose scene or level cannot load stops at start-up with a message naming the file and
// exit code 1, instead of running an empty world.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/assets/Assets.h"

namespace fs = std::filesystem;

namespace {
// Starts the real game binary as a child process through the shell and judges it from outside, by
// its exit code and the text it printed. An Outcome carries both, and its exit stays -1 when the
// binary was not run or did not end normally. The first test makes a fresh copy of the asset tree
// for each case, deletes one file from the copy and runs the game on that. The second builds its
// own command, which hides the display from the game. Both need KNIFE_GAME_BINARY in the
// environment.
struct Outcome {
    int exit = -1;
    std::string output;  // stdout and stderr
};

Outcome RunWithAssets(const fs::path& assets, const std::string& args) {
    Outcome o;
    const char* binary = std::getenv("KNIFE_GAME_BINARY");
    if (!binary) {
        ADD_FAILURE() << "KNIFE_GAME_BINARY is not set";
        return o;
    }
    // The single quotes keep an asset path with spaces as one shell word. The 2>&1 is needed
    // because popen passes on only stdout, while error messages may go to stderr.
    const std::string command = "KNIFE_ASSETS='" + assets.string() + "' " + binary + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return o;
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, pipe))
        o.output += buffer;
    const int status = pclose(pipe);
    // pclose gives a wait status, not the exit code itself, so it has to be unpacked. An end by
    // signal has no exit code, and -1 keeps it apart from the expected 1.
    o.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return o;
}
}  // namespace

TEST(StartFailure, AMissingSceneOrLevelEndsStartUpWithExitCodeOne) {
    struct Case {
        const char* removed;
        const char* message;
    };
    const Case cases[] = {
        {"Scenes/Game.json", "The game scene \"Scenes/Game\" cannot be loaded (assets/Scenes/Game.json)"},
        {"All Levels/Level_00.json",
         "Level 0 (\"Level_00\") cannot be loaded (assets/All Levels/Level_00.json)"},
        {"Scenes/Startup.json", "The start-up scene \"Scenes/Startup\" cannot be loaded"},
    };
    // The process id gives test processes that run at the same time separate folders.
    const fs::path root = fs::temp_directory_path() / ("knife-broken-" + std::to_string(::getpid()));
    const fs::path saves = root.string() + "-saves";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        // The old copy has to go first: a recursive fs::copy without an overwrite option fails on
        // files that already exist. A full new copy also brings back the file removed by the
        // previous case.
        fs::remove_all(root);
        fs::remove_all(saves);
        fs::copy(engine::Assets::Root(), root, fs::copy_options::recursive);
        fs::remove(root / c.removed);
        Outcome o = RunWithAssets(root, "--headless --frames 600 --save-dir " + saves.string());
        EXPECT_EQ(o.exit, 1) << o.output;
        EXPECT_NE(o.output.find(c.message), std::string::npos) << o.output;
        EXPECT_EQ(o.output.find("frames=600"), std::string::npos) << "the run stopped at start-up";
    }
    fs::remove_all(root);
    fs::remove_all(saves);
}

TEST(StartFailure, AWindowWithoutADisplaySaysToPlayHeadless) {
    const char* binary = std::getenv("KNIFE_GAME_BINARY");
    ASSERT_NE(binary, nullptr);
    const fs::path saves = fs::temp_directory_path() / ("knife-nodisplay-" + std::to_string(::getpid()));
    // env -u drops the variables for the child only, so the test's own environment is unchanged.
    const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") +
                                binary + " --frames 30 --save-dir " + saves.string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << output;
    EXPECT_NE(output.find("there is no display"), std::string::npos) << output;
    EXPECT_NE(output.find("--headless"), std::string::npos) << output;
    EXPECT_EQ(output.find("frames=30"), std::string::npos) << "no invisible run";
    fs::remove_all(saves);
}
