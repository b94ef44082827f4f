// The content tool: it passes the shipped content (the check CI runs), finds the faults a section
// or a level can have (a flight no rail catches, water above the rails, a turned or missing end
// tag, a knife in a body section, a missing section, a flight that lands only at the usual speed and
// not at the faster start; a rail at another speed than 12 is a warning), and lays
// rails out along Bezier curves.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Assets.h"
#include "tools/content/BezierLayout.h"
#include "tools/content/ContentChecks.h"

namespace fs = std::filesystem;
using content::Json;

namespace {

// One test runs the built content_tool as a child process and judges its exit code and output,
// while the fixture tests call the checker in-process. For those, RailJson and Marker make the
// nodes, SectionJson joins them into one section, and the fixture writes it under a temporary
// root. A TemplateReader on that root feeds a ContentChecker, whose Report holds the problems,
// warnings and flights that the tests compare. Files must be written before the reader that is to
// see them is made. The Bezier test works on JSON in memory and needs no files.
std::string RunCommand(const std::string& command, int& exit) {
    std::string out;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    // exit is left untouched here, so a caller must preset it to a failing value.
    if (!pipe) return out;
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    // pclose gives a wait status, not an exit code. A child ended by a signal has no exit code and
    // becomes -1, which cannot pass for success.
    const int status = pclose(pipe);
    exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

// Looks beside the running test executable, not in the working directory, so both binaries must be
// built into the same folder. If the link cannot be read, the path shrinks to the bare file name.
std::string ToolBinary() {
    std::error_code ec;
    return (fs::read_symlink("/proc/self/exe", ec).parent_path() / "content_tool").string();
}

TEST(ContentTool, TheShippedContentHasNoProblem) {
    ASSERT_TRUE(fs::exists(ToolBinary())) << "build content_tool first";
    int exit = -1;
    const std::string out = RunCommand(ToolBinary() + " check", exit);
    EXPECT_EQ(exit, 0) << out;
    // The leading space matters: without it "10 problems" would match too.
    EXPECT_NE(out.find(" 0 problems"), std::string::npos) << out;
}

// A rail of the game's usual kind through `points`.
Json RailJson(const std::string& name, std::vector<std::array<float, 3>> points, float speed = 12.0f) {
    // Each point becomes an object of the form {"position": [x, y, z]}, in riding order: a flight
    // leaves from the last point.
    Json positions = Json::array();
    for (auto& p : points)
        positions.push_back({{"position", {p[0], p[1], p[2]}}});
    return {{"name", name},
            {"components",
             {{"LineMeshSetup", {{"collider", true}}},
              {"LineMeshRenderer",
               {{"shapeAsset", "shapes/rail_round"}, {"scale", 0.35}, {"positions", positions}}},
              {"RidableLine", {{"tolerance", 1}}},
              {"LineSpeedControler", {{"targetSpeed", speed}}}}}};
}

// The component's name doubles as the node's name, which is how problem texts such as "EndTag:
// ..." can be matched. Rotation is in degrees.
Json Marker(const std::string& component, std::array<float, 3> at,
            std::array<float, 3> rotation = {0, 0, 0}) {
    return {{"name", component},
            {"transform",
             {{"position", {at[0], at[1], at[2]}}, {"rotation", {rotation[0], rotation[1], rotation[2]}}}},
            {"components", {{component, Json::object()}}}};
}

// A section from the start tag at the origin to the end tag at z = 40, water 6 below.
Json SectionJson(std::vector<Json> rails, std::array<float, 3> water = {0, -6, 20},
                 std::array<float, 3> endRotation = {0, 0, 0}, std::array<float, 3> endAt = {0, 0, 40}) {
    // Callers that move the end tag must also pass the water and the end rotation, since endAt is
    // the last default argument.
    Json children = Json::array(
        {Marker("StartTag", {0, 0, 0}), Marker("EndTag", endAt, endRotation), Marker("WaterTag", water)});
    Json railsNode = {{"name", "Rails"}, {"children", rails}};
    children.push_back(railsNode);
    return {{"kind", "template"},
            {"name", "sec_test"},
            {"components", {{"AdvancedSection", Json::object()}}},
            {"children", children}};
}

// Gives each test its own small content root with a few shipped files in it. The process id in the
// folder name keeps test processes running at the same time apart.
struct ContentCheckTest : ::testing::Test {
    fs::path root;
    void SetUp() override {
        root = fs::temp_directory_path() / ("content-tool-" + std::to_string(::getpid()));
        // Clears what an aborted run with the same process id may have left behind.
        fs::remove_all(root);
        for (const char* folder : {"sections", "knife", "shapes", "All Levels"})
            fs::create_directories(root / folder);
        const fs::path shipped = engine::Assets::Root();
        // These copies are the shipped files themselves, so changing them can change the results
        // below. copy_file throws if one is missing, which fails the test before its body runs.
        fs::copy_file(shipped / "knife/tpl_knife.json", root / "knife/tpl_knife.json");
        fs::copy_file(shipped / "shapes/rail_round.json", root / "shapes/rail_round.json");
        fs::copy_file(shipped / "sections/sec_start.json", root / "sections/sec_start.json");
        fs::copy_file(shipped / "knife/mesh_shield_bubble.json", root / "knife/mesh_shield_bubble.json");
    }
    void TearDown() override { fs::remove_all(root); }
    void Write(const std::string& resourcePath, const Json& j) {
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before a reader opens it.
        std::ofstream(root / (resourcePath + ".json")) << j.dump(2);
    }
    // Every call overwrites the same sec_test file, so reader and checker are made anew and
    // nothing kept from an earlier case can reach this one.
    content::Report CheckSection(const Json& section) {
        Write("sections/sec_test", section);
        content::TemplateReader reader(root);
        content::ContentChecker checker(reader);
        content::Report report;
        checker.CheckSection("sections/sec_test", report);
        return report;
    }
    // Joins the problems only; warnings do not show up in this text.
    static std::string All(const content::Report& r) {
        std::string s;
        for (const std::string& p : r.problems)
            s += p + "\n";
        return s;
    }
};

TEST_F(ContentCheckTest, FaultsOfASectionAreNamedWithTheirFileAndPlace) {
    struct Case {
        const char* what;
        Json section;
        const char* expected;  // in the one problem found; nullptr: no problem
    };
    // Points are {x, y, z} with z along the track. Each case but the first has one fault and keeps
    // the rest in order, so exactly one problem is expected. In the water case, for example, y
    // -0.5 is only 0.5 below the rail at 0, short of the 0.9 needed.
    const std::vector<Case> cases = {
        {"a 6-unit gap a knife clears at 12 units/s",
         SectionJson({RailJson("RailA", {{0, 0, 0}, {0, 0, 16}}),
                      RailJson("RailB", {{0, -2, 22}, {0, -2, 32}, {0, 0, 40}})}),
         nullptr},
        {"a 14-unit gap it cannot clear",
         SectionJson(
             {RailJson("RailA", {{0, 0, 0}, {0, 0, 12}}), RailJson("RailB", {{0, -3, 26}, {0, 0, 40}})}),
         "rail \"RailA\"): the flight off the end of rail \"RailA\" of sec_test at 12.0 units/s falls into "
         "the water"},
        {"a landing rail above the flight",
         SectionJson(
             {RailJson("RailA", {{0, 0, 0}, {0, 0, 16}}), RailJson("RailB", {{0, 3, 22}, {0, 0, 40}})}),
         "falls into the water"},
        {"a climb too steep for the knife's speed",
         SectionJson({RailJson("RailA", {{0, 0, 0}, {0, 0, 10}}),
                      RailJson("RailUp", {{0, 0, 10}, {0, 5, 15}, {0, 10, 20}, {0, 10, 30}}),
                      RailJson("RailB", {{0, 10, 30}, {0, 0, 40}})}),
         "rail \"RailUp\")"},
        {"water above the lowest rail",
         SectionJson({RailJson("RailA", {{0, 0, 0}, {0, 0, 40}})}, {0, -0.5f, 20}),
         "WaterTag: the water (y -0.5) must lie more than 0.9 below the lowest rail (y 0.0)"},
        {"an end tag turned sideways",
         SectionJson({RailJson("RailA", {{0, 0, 0}, {0, 0, 40}})}, {0, -6, 20}, {0, 30, 0}),
         "EndTag: the end tag turns the track by 30.0 degrees"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const content::Report report = CheckSection(c.section);
        if (!c.expected) {
            EXPECT_TRUE(report.problems.empty()) << All(report);
            // An empty problem list would also come from a checker that simulated nothing; a
            // recorded flight shows that the gap was really tried.
            EXPECT_FALSE(report.flights.empty());
            continue;
        }
        ASSERT_EQ(report.problems.size(), 1u) << All(report);
        // rfind with position 0 can match only at the start, so this is a prefix test. The path
        // begins with assets/ although the file lies in the temporary root.
        EXPECT_EQ(report.problems[0].rfind("assets/sections/sec_test.json: ", 0), 0u) << report.problems[0];
        EXPECT_NE(report.problems[0].find(c.expected), std::string::npos) << report.problems[0];
    }
}

// The end of RailB is 14 units past the end of RailA: about 1.17 s away at 12 units/s but 0.93 s
// at 15, so the faster knife has less time to drop the 12 units. The water at -18 stays 2 below
// the lowest rail, which keeps the clearance check quiet.
TEST_F(ContentCheckTest, AFlightThatOnlyLandsAtTheUsualSpeedIsAProblemAtTheFasterStart) {
    // Off RailA the knife drops onto the short RailB at 12 and rides on to RailC; at 15 (the speed
    // experiment's start rail, the short RailA cannot slow it to 12) it sails over RailB and
    // into the water before RailC.
    const content::Report report = CheckSection(SectionJson(
        {RailJson("RailA", {{0, 0, 0}, {0, 0, 3}}), RailJson("RailB", {{0, -12, 10}, {0, -12, 17}}),
         RailJson("RailC", {{0, -16, 23}, {0, -16, 40}})},
        {0, -18, 20}, {0, 0, 0}, {0, -16, 40}));
    // Exactly one problem also shows that the ride at 12 raised none.
    ASSERT_EQ(report.problems.size(), 1u) << All(report);
    EXPECT_NE(report.problems[0].find("rail \"RailA\"): the flight off the end of rail \"RailA\""),
              std::string::npos)
        << report.problems[0];
    EXPECT_NE(report.problems[0].find("(entered at 15.0 units/s)"), std::string::npos) << report.problems[0];
}

TEST_F(ContentCheckTest, ARailAtAnotherSpeedIsAWarning) {
    // A single rail over the whole section leaves no gap, so its speed is the only thing to
    // report.
    const content::Report report =
        CheckSection(SectionJson({RailJson("RailA", {{0, 0, 0}, {0, 0, 40}}, 15.0f)}));
    EXPECT_TRUE(report.problems.empty()) << All(report);
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_NE(report.warnings[0].find("targetSpeed: 15.0 (the speed experiments change only rails at 12)"),
              std::string::npos)
        << report.warnings[0];
}

TEST_F(ContentCheckTest, ALevelNeedsItsSectionsAndAKnifeOnlyAtItsStart) {
    Write("sections/sec_test", SectionJson({RailJson("RailA", {{0, 0, 0}, {0, 0, 40}})}));
    // sec_test carries no knife, so it can serve as both body and end section.
    Write("All Levels/Good", {{"kind", "data"},
                              {"type", "Level"},
                              {"startSection", "sections/sec_start"},
                              {"endSection", "sections/sec_test"},
                              {"sections", {"sections/sec_test"}}});
    // This level has two faults: a knife at index 0 and a missing section at index 1. The check
    // below therefore searches the joined text instead of counting problems.
    Write("All Levels/Bad", {{"kind", "data"},
                             {"type", "Level"},
                             {"startSection", "sections/sec_start"},
                             {"endSection", "sections/sec_test"},
                             {"sections", {"sections/sec_start", "sections/sec_missing"}}});
    content::TemplateReader reader(root);
    content::ContentChecker checker(reader);
    content::Report good, bad;
    checker.CheckLevel("Good", good);
    EXPECT_TRUE(good.problems.empty()) << All(good);
    checker.CheckLevel("Bad", bad);
    EXPECT_NE(All(bad).find("assets/All Levels/Bad.json: /sections/1: no section \"sections/sec_missing\""),
              std::string::npos)
        << All(bad);
    Write("All Levels/Bad", {{"kind", "data"},
                             {"type", "Level"},
                             {"startSection", "sections/sec_start"},
                             {"endSection", "sections/sec_test"},
                             {"sections", {"sections/sec_start"}}});
    // The level file has changed on disk, so a new reader is needed to be sure of seeing it.
    content::TemplateReader again(root);
    content::ContentChecker checker2(again);
    content::Report knifeInBody;
    checker2.CheckLevel("Bad", knifeInBody);
    EXPECT_NE(All(knifeInBody).find("/sections/0: \"sections/sec_start\" carries a knife"), std::string::npos)
        << All(knifeInBody);
}

TEST(BezierLayout, PointsFollowTheCurveAtTheSpacing) {
    // A straight curve gives points exactly every 2 units.
    const std::vector<content::Vector3> straight = content::LayOut(
        {content::Vector3(0, 0, 0), content::Vector3(0, 0, 5), content::Vector3(0, 0, 10)}, 2.0f);
    // A length of 10 at spacing 2 gives five steps and so six points, both ends included. Its
    // control points are evenly spaced, so equal steps of the curve parameter would pass too; only
    // the bent curve below tests spacing by distance.
    ASSERT_EQ(straight.size(), 6u);
    for (size_t i = 0; i < straight.size(); ++i)
        EXPECT_NEAR(straight[i].z, 2.0f * static_cast<float>(i), 1e-3f);

    // A bent one: ends on the first and last control points, neighbours evenly apart, the middle
    // on the curve (quadratic: half way between the middle control point and the chord).
    Json kicker = {{"name", "Kicker"}, {"components", Json::object()}};
    kicker["components"]["BezierCurve"]["bezierPositions"] = Json::array({{0, 0, 0}, {0, 0, 4}, {0, 2, 6}});
    // Starts empty, so the points read below can only come from LayOutFile, which fills them in
    // inside file, not in kicker.
    kicker["components"]["LineMeshRenderer"]["positions"] = Json::array();
    Json file = {{"kind", "template"}, {"children", Json::array({kicker})}};
    ASSERT_EQ(content::LayOutFile(file, 0.5f), std::vector<std::string>{"Kicker"});
    const Json& positions = file["children"][0]["components"]["LineMeshRenderer"]["positions"];
    // The ends are about 6.3 apart in a straight line, so a spacing near 0.5 gives well over 10
    // points.
    ASSERT_GE(positions.size(), 10u);
    auto at = [&](size_t i) {
        const Json& p = positions[i]["position"];
        return content::Vector3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
    };
    EXPECT_NEAR(content::Vector3::Distance(at(0), content::Vector3(0, 0, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(content::Vector3::Distance(at(positions.size() - 1), content::Vector3(0, 2, 6)), 0.0f, 1e-4f);
    // Gaps are compared with the first one, not with 0.5: both ends are fixed, so the spacing may
    // have to give a little to fit the curve's length.
    const float first = content::Vector3::Distance(at(0), at(1));
    for (size_t i = 2; i < positions.size(); ++i)
        EXPECT_NEAR(content::Vector3::Distance(at(i - 1), at(i)), first, 0.02f);
    const content::Vector3 mid = content::BezierPoint({{0, 0, 0}, {0, 0, 4}, {0, 2, 6}}, 0.5f);
    // At 0.5 the weights are 1/4, 1/2 and 1/4: z = 0 + 2 + 1.5 and y = 0 + 0 + 0.5.
    EXPECT_NEAR(mid.z, 3.5f, 1e-4f);
    EXPECT_NEAR(mid.y, 0.5f, 1e-4f);
}

}  // namespace
