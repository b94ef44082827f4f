// The built-in player through the real game, as CI runs it: it finishes level 1 without dying
// whatever the seed, and from the tutorial on it plays through at least ten levels in ten
// minutes of game time (every authored level, the bonus levels between them, then procedural
// ones). Levels are only won where the level endings count them (levels_won on the report
// line); a build without them skips these tests.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::map<std::string, std::string> RunBot(const std::string& args, int& exit) {
    std::map<std::string, std::string> keys;
    const char* binary = std::getenv("KNIFE_GAME_BINARY");
    if (!binary) {
        ADD_FAILURE() << "KNIFE_GAME_BINARY is not set";
        return keys;
    }
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    static int runs = 0;
    const fs::path saves =
        fs::temp_directory_path() / ("knife-botrun-" + std::string(info->name()) + "-" +
                                     std::to_string(::getpid()) + "-" + std::to_string(runs++));
    fs::remove_all(saves);
    const std::string command = std::string(binary) + " --bot --headless --consent yes --save-dir '" +
                                saves.string() + "' " + args + " 2>/dev/null";
    std::string last;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[8192];
        while (fgets(buffer, sizeof buffer, pipe))
            if (buffer[0] != '\n') last = buffer;
        const int status = pclose(pipe);
        exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::remove_all(saves);
    std::istringstream words(last);
    for (std::string word; words >> word;)
        if (const size_t eq = word.find('='); eq != std::string::npos)
            keys[word.substr(0, eq)] = word.substr(eq + 1);
    return keys;
}

int Int(const std::map<std::string, std::string>& keys, const std::string& key) {
    auto it = keys.find(key);
    return it == keys.end() ? -1 : std::atoi(it->second.c_str());
}

// One test per seed, so the runs go in parallel.
struct BotRunSeed : ::testing::TestWithParam<int> {};

TEST_P(BotRunSeed, FinishesLevelOneWithoutDying) {
    int exit = -1;
    const auto keys = RunBot("--level 1 --frames 7200 --seed " + std::to_string(GetParam()), exit);
    ASSERT_EQ(exit, 0);
    if (!keys.count("levels_won")) GTEST_SKIP() << "no level endings in this build";
    EXPECT_GE(Int(keys, "levels_won"), 1);
    EXPECT_EQ(Int(keys, "deaths"), 0);
    EXPECT_EQ(Int(keys, "bot_restarts"), 0);
}
INSTANTIATE_TEST_SUITE_P(BotRun, BotRunSeed, ::testing::Values(1, 2, 3));

TEST(BotRun, PlaysThroughTenLevelsFromTheTutorial) {
    int exit = -1;
    const auto keys = RunBot("--level 0 --frames 36000", exit);
    ASSERT_EQ(exit, 0);
    if (!keys.count("levels_won")) GTEST_SKIP() << "no level endings in this build";
    EXPECT_GE(Int(keys, "levels_won"), 10);
    // Ten wins take the tutorial and levels 1 to 7 with the two bonus levels between them.
    EXPECT_GE(Int(keys, "level"), 8);
}

}  // namespace
