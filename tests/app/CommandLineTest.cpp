// The command line: every option's accepted values reach the typed options, and every bad value
// ends the run with exit code 2 and a message naming the option.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/assets/Assets.h"

namespace {
// What one parse left behind. An exit of -1 means the run may go on; 0 and 2 are real exit codes,
// for help and for a bad value.
struct Parsed {
    int exit;
    Options options;
    std::string help;
    std::string errors;
};

// Runs the parser on a fresh Options, so no case sees values left by another. The program name
// goes in front because argv[0] is not an option. It must be inserted before the pointers are
// taken: argv points into the strings of args, which may not move or change until the parser
// returns.
Parsed Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "knife-game");
    std::vector<const char*> argv;
    for (auto& a : args)
        argv.push_back(a.c_str());
    Parsed p;
    std::ostringstream help, errors;
    p.exit = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), p.options, help, errors);
    p.help = help.str();
    p.errors = errors.str();
    return p;
}
}  // namespace

// Gives the options values that differ from their defaults, so a value that was dropped shows up.
// The seed of -7 also checks that a leading minus is read as part of a value and not as the start
// of another option.
TEST(CommandLine, AcceptedValuesReachTheTypedOptions) {
    Parsed p = Parse({"--headless", "--frames",
                      "600",        "--seed",
                      "-7",         "--size",
                      "720x1280",   "--level",
                      "3",          "--save-dir",
                      "/tmp/saves", "--cohort",
                      "short",      "--publisher-delay",
                      "1.5",        "--consent",
                      "no",         "--platform",
                      "android",    "--autorun",
                      "12.5",       "--screenshot",
                      "out.png",    "--frame-times",
                      "frames.csv", "--msaa",
                      "0"});
    // Stops here on failure, since the fields mean nothing if parsing ended early.
    ASSERT_EQ(p.exit, -1) << p.errors;
    const Options& o = p.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.seed, -7);
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_EQ(o.boot.level, 3);
    EXPECT_EQ(o.boot.saveDirectory, "/tmp/saves");
    EXPECT_EQ(o.boot.cohort, "short");
    EXPECT_DOUBLE_EQ(o.boot.publisherDelay, 1.5);
    EXPECT_EQ(o.boot.consent, game::BootOptions::Consent::No);
    // Must hold before the optional is dereferenced below.
    ASSERT_TRUE(o.platform.has_value());
    EXPECT_EQ(*o.platform, engine::RuntimePlatform::Android);
    EXPECT_FLOAT_EQ(o.autorun, 12.5f);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.frameTimes, "frames.csv");
    EXPECT_EQ(o.msaa, 0);

    // An empty command line shows the defaults. For frames and level, -1 stands for "not given",
    // which is why typing -1 for either is refused in the next test.
    Parsed none = Parse({});
    ASSERT_EQ(none.exit, -1);
    EXPECT_FALSE(none.options.headless);
    EXPECT_EQ(none.options.frames, -1);
    EXPECT_EQ(none.options.boot.level, -1);
    EXPECT_EQ(none.options.boot.consent, game::BootOptions::Consent::Ask);
    EXPECT_EQ(none.options.width, 540);
    EXPECT_EQ(none.options.height, 960);
    EXPECT_TRUE(none.options.frameTimes.empty());
    EXPECT_FALSE(none.options.msaa.has_value()) << "the default depends on the run (window or screenshot)";
}

TEST(CommandLine, BadValuesEndWithExitCodeTwoNamingTheOption) {
    struct Case {
        std::vector<std::string> args;
        const char* named;  // appears in the message
    };
    // Covers missing values, text that is not a number, numbers out of range and unknown names.
    // The seed 4294967296 is 2 to the 32nd: cut down to 32 bits it would pass as 0, so it has to
    // be caught before any narrowing. For the unknown cohort the message is searched for the value
    // instead of the option.
    const Case cases[] = {
        {{"--frames", "-1"}, "--frames"},
        {{"--frames", "99999999999"}, "--frames"},  // past the int range: never cast down
        {{"--frames", "ten"}, "--frames"},
        {{"--frames"}, "--frames"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--size", "540"}, "--size"},
        {{"--size", "0x960"}, "--size"},
        {{"--size", "99999999999x960"}, "--size"},
        {{"--size", "540x-960"}, "--size"},
        {{"--level", "-1"}, "--level"},
        {{"--level", "1000001"}, "--level"},
        {{"--publisher-delay", "-2"}, "--publisher-delay"},
        {{"--autorun", "0"}, "--autorun"},
        {{"--autorun", "fast"}, "--autorun"},
        {{"--autorun", "1001"}, "--autorun"},
        {{"--scene", "credits"}, "--scene"},
        {{"--platform", "amiga"}, "--platform"},
        {{"--consent", "maybe"}, "--consent"},
        {{"--cohort", "no_such_cohort"}, "no_such_cohort"},
        {{"--save-dir", ""}, "--save-dir"},
        {{"--msaa", "17"}, "--msaa"},
        {{"--msaa", "-1"}, "--msaa"},
        {{"--msaa", "four"}, "--msaa"},
        {{"--frame-times", ""}, "--frame-times"},
        {{"--bogus"}, "--bogus"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (auto& a : c.args)
            shown += a + " ";
        // All cases share the same checks, so the trace is what tells which arguments failed.
        SCOPED_TRACE(shown);
        Parsed p = Parse(c.args);
        EXPECT_EQ(p.exit, 2);
        EXPECT_NE(p.errors.find(c.named), std::string::npos) << p.errors;
        // Besides naming the culprit, each message has to point the user to the help.
        EXPECT_NE(p.errors.find("--help"), std::string::npos) << p.errors;
    }
}

// Help is a successful end: exit code 0, with the text in the help stream and not among the
// errors.
TEST(CommandLine, HelpListsEveryOptionAndExitsZero) {
    Parsed p = Parse({"--help"});
    EXPECT_EQ(p.exit, 0);
    // The list is written by hand, so a new option is only checked once it is added here.
    for (const char* option : {"--headless", "--frames", "--seed", "--screenshot", "--size", "--scene",
                               "--platform", "--autorun", "--check-assets", "--level", "--save-dir",
                               "--cohort", "--publisher-delay", "--consent", "--frame-times", "--msaa"})
        EXPECT_NE(p.help.find(option), std::string::npos) << option;
}

TEST(CommandLine, AnyCohortNameIsTakenWhenTheStoreCannotBeRead) {
    // The layer then serves the built-in values, with a log line, whatever the name.
    const std::string empty = ::testing::TempDir() + "/no_assets_here";
    // The asset root is shared by the whole process. It is switched back right after the parse,
    // before the checks, because the last check and later tests need the shipped store.
    engine::Assets::SetRoot(empty);
    Parsed p = Parse({"--cohort", "anything"});
    engine::Assets::SetRoot("");
    EXPECT_EQ(p.exit, -1) << p.errors;
    EXPECT_EQ(p.options.boot.cohort, "anything");
    // The same name is refused once the store can be read, which shows that the unreadable store
    // was the reason it was accepted above.
    EXPECT_EQ(Parse({"--cohort", "anything"}).exit, 2) << "the shipped store has no such cohort";
}
