// The report line a run prints when it ends: its format, and the real executable printing it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "game/flow/RunReport.h"

using game::RunReport;

namespace {
// Splits a report line at whitespace and each word at its first '=': "frames=120 level=0" gives
// frames 120 and level 0. Words without '=' are skipped, and a repeated key keeps its last value.
// This relies on values holding no spaces.
std::map<std::string, std::string> Pairs(const std::string& line) {
    std::map<std::string, std::string> out;
    std::istringstream in(line);
    std::string word;
    while (in >> word) {
        const size_t eq = word.find('=');
        if (eq == std::string::npos) continue;
        out[word.substr(0, eq)] = word.substr(eq + 1);
    }
    return out;
}

// The exit of -1 stays when the game could not be started, and is also used when it did not end
// normally.
struct GameRun {
    int exit = -1;
    std::string out;
    std::string lastLine;
};

// Runs knife-game with `args` (the shell is not involved in the arguments' meaning: they are
// fixed strings of this test).
GameRun RunGame(const std::string& args) {
    GameRun run;
    const char* binary = std::getenv("KNIFE_GAME_BINARY");  // set by the test registration
    if (!binary) {
        ADD_FAILURE() << "KNIFE_GAME_BINARY is not set";
        return run;
    }
    // The pipe carries standard output only; the redirection keeps the game's error text out of
    // the test's own output.
    const std::string command = std::string(binary) + " " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    // A line longer than the buffer arrives in pieces, so the output is joined first and split
    // into lines only after the pipe has closed.
    while (fgets(buffer, sizeof buffer, pipe))
        run.out += buffer;
    // Waits for the game to end and gives a wait status, not an exit code; the macros below decode
    // it. A run killed by a signal has no exit code and becomes -1.
    const int status = pclose(pipe);
    run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) run.lastLine = line;
    return run;
}

// Clears what an earlier run left but does not create the directory. The process id in the name
// keeps test processes running side by side apart.
std::string FreshDirectory(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir.string();
}
}  // namespace

TEST(RunReport, KeysComeInOrderAndAbsentSubsystemsAddNothing) {
    // Keys are added out of order on purpose: the number, not the order of the calls, decides the
    // place in the line. An empty optional stands for a subsystem that is absent.
    ASSERT_TRUE(RunReport::Add("zz_test_late", 2000, [] { return std::optional<std::string>("two words"); }));
    ASSERT_TRUE(RunReport::Add("aa_test_absent", 5, [] { return std::optional<std::string>(); }));
    ASSERT_TRUE(RunReport::Add("ab_test_early", 5, [] { return std::optional<std::string>("1"); }));
    // A space or '=' inside a key would make the line impossible to split back into pairs.
    EXPECT_FALSE(RunReport::Add("bad key", 1, [] { return std::optional<std::string>("1"); }));
    EXPECT_FALSE(RunReport::Add("bad=key", 1, [] { return std::optional<std::string>("1"); }));
    // The line is taken and the test keys removed before the checks, so a failed check below
    // cannot leave them in the shared registry.
    const std::string line = RunReport::Line();
    RunReport::Remove("zz_test_late");
    RunReport::Remove("aa_test_absent");
    RunReport::Remove("ab_test_early");

    // Searching backwards from position 0 can only match at the very start, so this means "begins
    // with".
    EXPECT_EQ(line.rfind("frames=", 0), 0u) << line;
    EXPECT_EQ(line.find("aa_test_absent"), std::string::npos);
    const size_t early = line.find("ab_test_early=1"), simulated = line.find("simulated=");
    ASSERT_NE(early, std::string::npos);
    EXPECT_LT(line.find("frames="), early);
    EXPECT_LT(early, simulated);
    // The expected ending is 23 characters long, counting the space before it. The space inside
    // the value has become an underscore, so the pair stays one word.
    EXPECT_EQ(line.substr(line.size() - 23), " zz_test_late=two_words") << line;
    // A key that is not in the line gives npos, the largest size_t, and so counts as coming later.
    for (const char* key : {"level=", "sections=", "distance="})
        EXPECT_LT(simulated, line.find(key)) << key;
    EXPECT_EQ(RunReport::Fixed(118.4, 2), "118.40");
}

TEST(RunReport, HeadlessGamePrintsItsReport) {
    const std::string saves = FreshDirectory("knife-report");
    GameRun game = RunGame("--headless --frames 120 --consent yes --save-dir " + saves);
    ASSERT_EQ(game.exit, 0) << game.out;
    auto keys = Pairs(game.lastLine);
    EXPECT_EQ(keys["frames"], "120") << game.lastLine;
    // 120 frames make 2.000 seconds, so each headless frame advances the game by 1/60 of a second
    // whatever the real time taken.
    EXPECT_EQ(keys["simulated"], "2.000");
    EXPECT_EQ(keys["level"], "0");
    EXPECT_GE(std::stoi(keys["sections"]), 2) << "the start section and what streams in ahead";
    EXPECT_TRUE(keys.count("distance"));

    std::filesystem::remove_all(saves);
}

TEST(RunReport, FrameTimesGoToTheFileAndTheirPercentilesToTheReport) {
    const std::string saves = FreshDirectory("knife-frames");
    // Created here because the CSV file goes into it; the game is not relied on to make it first.
    std::filesystem::create_directories(saves);
    const std::string csv = saves + "/frames.csv";
    GameRun game =
        RunGame("--headless --frames 90 --consent yes --save-dir " + saves + " --frame-times " + csv);
    ASSERT_EQ(game.exit, 0) << game.out;
    auto keys = Pairs(game.lastLine);
    // Must hold before the conversions below: std::stoi throws on an empty string.
    for (const char* key : {"p50_us", "p99_us", "max_us"})
        ASSERT_TRUE(keys.count(key)) << key << " in " << game.lastLine;
    const int p50 = std::stoi(keys["p50_us"]), p99 = std::stoi(keys["p99_us"]),
              max = std::stoi(keys["max_us"]);
    EXPECT_GT(p50, 0);
    EXPECT_LE(p50, p99);
    EXPECT_LE(p99, max);
    EXPECT_FALSE(keys.count("msaa")) << "nothing is drawn headless";

    std::ifstream in(csv);
    std::string header, row;
    std::getline(in, header);
    EXPECT_EQ(header, "frame,update_us,fixed_us,late_us,interface_us,render_us,total_us");
    int rows = 0;
    double largest = 0;
    while (std::getline(in, row)) {
        ++rows;
        std::istringstream fields(row);
        std::string field;
        int columns = 0;
        while (std::getline(fields, field, ',')) {
            ++columns;
            // The seventh column is total_us, the whole frame, which is what the report's maximum
            // is compared with.
            if (columns == 7) largest = std::max(largest, std::stod(field));
        }
        EXPECT_EQ(columns, 7) << row;
    }
    EXPECT_EQ(rows, 90);
    // The report's maximum is read as a whole number and the file's as a double, so they may
    // differ by up to one microsecond.
    EXPECT_NEAR(largest, max, 1.0) << "the report's maximum is the file's";

    // A file that cannot be written ends the run before it starts.
    EXPECT_EQ(RunGame("--headless --frames 1 --frame-times " + saves + "/no/such/dir/f.csv").exit, 2);
    std::filesystem::remove_all(saves);
}

// Checks that the parser's code 2 really becomes the exit code of the process, with one bad value
// each for a number, a size, a cohort and a consent answer.
TEST(RunReport, BadOptionValueExitsTwoFromTheExecutable) {
    for (const char* args : {"--frames 99999999999", "--size 0x0", "--cohort nobody", "--consent perhaps"}) {
        SCOPED_TRACE(args);
        EXPECT_EQ(RunGame(std::string("--headless ") + args).exit, 2);
    }
}
