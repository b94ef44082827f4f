// Replays in the real game: the committed recording of a bot run on level 1 replays to the same
// hash every time; moving one of its events by half a second gives another hash; and a run the
// bot plays while recording replays to the very hash that run ended with.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "game/bot/InputRecording.h"

namespace fs = std::filesystem;

namespace {

struct GameRun {
    int exit = -1;
    std::string line;  // the report line
    std::string hash;
};

class ReplayTest : public ::testing::Test {
protected:
    fs::path dir;
    int runs = 0;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("knife-replay-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // knife-game headless with fresh saves and the consent answered; `args` are fixed strings of
    // this test (paths inside its own temporary folder).
    GameRun Run(const std::string& args) {
        GameRun run;
        const char* binary = std::getenv("KNIFE_GAME_BINARY");
        if (!binary) {
            ADD_FAILURE() << "KNIFE_GAME_BINARY is not set";
            return run;
        }
        const fs::path saves = dir / ("saves" + std::to_string(runs++));
        const std::string command = std::string(binary) + " --headless --consent yes --save-dir '" +
                                    saves.string() + "' " + args + " 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return run;
        char buffer[8192];
        while (fgets(buffer, sizeof buffer, pipe))
            if (buffer[0] != '\n') run.line = buffer;
        const int status = pclose(pipe);
        run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::smatch m;
        if (std::regex_search(run.line, m, std::regex("hash=([0-9a-f]{16})"))) run.hash = m[1];
        return run;
    }

    static std::string Committed() {
        return std::string(KNIFE_SOURCE_DIR) + "/tests/bot/data/bot_level1.rec";
    }
};

TEST_F(ReplayTest, TheCommittedRecordingReplaysToOneHashAndOneMovedEventChangesIt) {
    game::InputRecording recording;
    std::string error;
    ASSERT_TRUE(game::InputRecording::Read(Committed(), recording, error)) << error;
    ASSERT_GE(recording.events.size(), 4u);

    const GameRun first = Run("--replay '" + Committed() + "'");
    const GameRun second = Run("--replay '" + Committed() + "'");
    ASSERT_EQ(first.exit, 0) << first.line;
    ASSERT_FALSE(first.hash.empty()) << first.line;
    EXPECT_EQ(second.hash, first.hash);
    EXPECT_NE(first.line.find("frames=" + std::to_string(recording.frames) + " "), std::string::npos)
        << first.line;
    // The recording starts on level 1 and wins it: the line shows the next level.
    EXPECT_NE(first.line.find(" levels_won=1 "), std::string::npos) << first.line;
    EXPECT_NE(first.line.find(" level=2 "), std::string::npos) << first.line;

    // The last press (the one that carves) half a second later.
    game::InputRecording moved = recording;
    for (size_t i = moved.events.size(); i-- > 0;)
        if (moved.events[i].event.type == engine::InputEvent::Type::PointerDown) {
            moved.events[i].frame += 30;
            break;
        }
    const std::string movedFile = (dir / "moved.rec").string();
    ASSERT_TRUE(moved.Write(movedFile, error)) << error;
    const GameRun changed = Run("--replay '" + movedFile + "'");
    ASSERT_EQ(changed.exit, 0) << changed.line;
    EXPECT_NE(changed.hash, first.hash);
}

TEST_F(ReplayTest, ARecordedBotRunReplaysToItsOwnHash) {
    const std::string file = (dir / "bot.rec").string();
    const GameRun played = Run("--bot --level 1 --seed 5 --frames 1500 --record '" + file + "'");
    ASSERT_EQ(played.exit, 0) << played.line;
    ASSERT_FALSE(played.hash.empty()) << played.line;
    game::InputRecording recording;
    std::string error;
    ASSERT_TRUE(game::InputRecording::Read(file, recording, error)) << error;
    EXPECT_EQ(recording.level, 1);
    EXPECT_EQ(recording.seed, 5);
    EXPECT_EQ(recording.frames, 1500);
    const GameRun replayed = Run("--replay '" + file + "'");
    ASSERT_EQ(replayed.exit, 0) << replayed.line;
    EXPECT_EQ(replayed.hash, played.hash);
}

TEST_F(ReplayTest, AReplayRefusesAnotherStartThanItsRecording) {
    EXPECT_EQ(Run("--replay '" + Committed() + "' --level 4").exit, 2);
    EXPECT_EQ(Run("--replay '" + (dir / "none.rec").string() + "'").exit, 2);
    EXPECT_EQ(Run("--replay '" + Committed() + "' --bot").exit, 2);
}

}  // namespace
