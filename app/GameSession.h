#pragma once
// One run of knife-game from its options: the runtime, the game's boot, the loop in its mode
// (a window on the real clock, an offscreen window or no window at all on the virtual clock),
// the scene (the game, the autorun run or the renderer's demo), and the end (screenshot, the
// effects' recording, the report line). main() runs one; the window test drives one frame by
// frame, through the same path a player's run takes.
#include <cstdio>
#include <memory>
#include <string>

#include "app/Options.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeFrameLog.h"
#include "engine/platform/AppLoop.h"

class GameSession {
public:
    explicit GameSession(const Options& options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Boots the game, opens the loop and builds the scene. False with the reason in error() (and
    // the process's exit code in exitCode()) when the frame-times file cannot be written, no
    // window can be opened or the first scene does not load.
    bool Start();
    int exitCode() const { return exitCode_; }
    // One pass of the loop; false once the run should end.
    bool Frame();
    // After the last frame: writes the screenshot and the recording and prints the report line
    // to `out`. Returns the process's exit code (1 when the run failed).
    int Finish(std::FILE* out);

    const std::string& error() const { return error_; }
    const engine::RuntimeFrameLog& frameLog() const { return frameLog_; }
    engine::Runtime& runtime() { return *runtime_; }
    engine::AppLoop& loop() { return *loop_; }
    const engine::AppLoopSettings& settings() const { return settings_; }

private:
    Options options_;
    engine::AppLoopSettings settings_;
    // Every frame's times (the report's percentiles, and the CSV file when asked for); it outlives
    // the runtime that writes into it.
    engine::RuntimeFrameLog frameLog_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::AppLoop> loop_;
    std::string error_;
    int exitCode_ = 0;
};
