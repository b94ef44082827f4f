// The content check on a copy of the shipped assets with one author's mistake at a time: each
// is reported with its file and field, where the game would otherwise start into an empty world
// or crash later. The shipped assets themselves pass.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/assets/AssetCheck.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Json.h"

namespace fs = std::filesystem;
using engine::Json;

namespace {
// Each test gets its own full copy of the assets in the temporary directory and points the asset
// loader at it. Tests may therefore damage files freely: Edit and Write change the copy, and Check
// runs the whole content check against it.
struct ContentCheckTest : ::testing::Test {
    // Read while the fixture is constructed, before SetUp redirects the root, so it still names
    // the original assets.
    fs::path shipped = engine::Assets::Root();
    // The process id keeps test processes that run at the same time out of each other's copy.
    fs::path root = fs::temp_directory_path() / ("knife-content-" + std::to_string(::getpid()));

    void SetUp() override {
        // A copy left behind by an aborted run with the same process id has to go first: fs::copy
        // without an overwrite option fails on files that already exist.
        fs::remove_all(root);
        fs::copy(shipped, root, fs::copy_options::recursive);
        engine::Assets::SetRoot(root.string());
    }
    void TearDown() override {
        engine::Assets::SetRoot("");
        // Assets read from the damaged copy must not reach a later test in the same process
        // through the cache.
        engine::Assets::ClearCache();
        fs::remove_all(root);
    }
    // Reads, changes and writes back one file of the copy.
    void Edit(const std::string& file, const std::function<void(Json&)>& change) {
        Json j;
        // The temporary stream closes at the end of the statement, so reading is over before the
        // same path is truncated for writing below.
        std::ifstream(root / file) >> j;
        change(j);
        std::ofstream(root / file, std::ios::trunc) << j.dump(2);
    }
    // Puts the text down as it is, creating the file or replacing its content, which allows files
    // the shipped set does not have.
    void Write(const std::string& file, const std::string& text) { std::ofstream(root / file) << text; }
    std::string Check() {
        std::ostringstream out;
        engine::CheckAllAssets(out);
        return out.str();
    }
};

// The LevelManager object of the game scene.
Json& LevelManagerOf(Json& scene) {
    // Returns a reference into the scene, so a change made through it lands in the JSON that Edit
    // writes back.
    for (Json& object : scene["objects"])
        if (object.contains("components") && object["components"].contains("LevelManager"))
            return object["components"]["LevelManager"];
    // ADD_FAILURE records the failure but lets the function go on, so it still has to return some
    // valid reference.
    ADD_FAILURE() << "no LevelManager in the game scene";
    return scene;
}

// A child object of a template by name.
Json& Child(Json& t, const std::string& name) {
    for (Json& child : t["children"])
        if (child["name"] == name) return child;
    ADD_FAILURE() << "no child " << name;
    return t;
}
}  // namespace

TEST_F(ContentCheckTest, ShippedAssetsPass) {
    EXPECT_EQ(Check(), "");
}

TEST_F(ContentCheckTest, NamesHeldInTextFieldsAndRequiredFilesAreFollowed) {
    Edit("Scenes/Game.json", [](Json& scene) {
        Json& levels = LevelManagerOf(scene);
        // The field holds a bare name; the check looks it up in the levels folder, which is why
        // the report says "All Levels/Level_99".
        levels["levels"][2] = "Level_99";
        levels["proceduralLevelname"] = "";
        levels["bonusLevelname"] = "Bonnus";
    });
    const std::string report = Check();
    // Each text is searched for as a part of the report, so further messages do not matter. The
    // scene path and the field path are separate entries because the object's index between them
    // is left open.
    for (const char* expected : {
             "assets/Scenes/Game.json: /objects/",  // the LevelManager object's index
             "/components/LevelManager/levels/2: names missing asset \"All Levels/Level_99\"",
             "/components/LevelManager/proceduralLevelname: names no asset (an empty text)",
             "/components/LevelManager/bonusLevelname: names missing asset \"All Levels/Bonnus\"",
         })
        EXPECT_NE(report.find(expected), std::string::npos) << expected << "\n" << report;

    // Removing the scene also removes the three mistakes made above, so the second report is about
    // missing files: one is noticed through a field that names it, the other two because the game
    // needs them.
    fs::remove(root / "Scenes/Game.json");
    fs::remove(root / "publisher/cohorts.json");
    fs::remove(root / "i18n/en.json");
    const std::string missing = Check();
    for (const char* expected : {
             "/components/Preload/m_MainScene: names missing asset "
             "\"Scenes/Game\"",
             "assets/publisher/cohorts.json: file not found (the remote values of every cohort)",
             "assets/i18n/en.json: file not found (the game's texts, and the fall-back of every language)",
         })
        EXPECT_NE(missing.find(expected), std::string::npos) << expected << "\n" << missing;
    fs::remove(root / "Scenes/Startup.json");
    EXPECT_NE(Check().find("assets/Scenes/Startup.json: file not found (the game's first scene)"),
              std::string::npos);
}

TEST_F(ContentCheckTest, BrokenLevelsSectionsAndTransformsAreReportedWhereTheyAre) {
    // Valid JSON of a known type without any section: both required fields must be reported, not
    // just the first.
    Write("All Levels/Empty.json", R"({"kind": "data", "type": "Level"})");
    Edit("All Levels/Level_01.json", [](Json& level) { level["levelType"] = 7; });
    Edit("sections/sec_b02_trunk_basic.json", [](Json& section) {
        Json& children = section["children"];
        // size() is read again on each pass, so the loop still ends correctly after erase has
        // shortened the array.
        for (size_t i = 0; i < children.size(); ++i)
            if (children[i]["name"] == "EndTag") children.erase(i);
    });
    Edit("sections/sec_b03_trunk_row.json", [](Json& section) {
        // One text among the numbers makes the whole vector invalid, so the report names the
        // position and not the single element.
        Child(section, "StartTag")["transform"]["position"] = {0, "Infinity", 0};
    });
    Edit("sections/sec_b05_side_and_slow.json", [](Json& section) {
        // Addressed by index because the report does the same; the shipped section must keep an
        // object with a collider at place 6.
        section["children"][6]["transform"]["scale"] = {1, 0, 1};
    });
    // One run over all five damaged files: a mistake in one file must not hide those in the next.
    const std::string report = Check();
    for (const char* expected : {
             "assets/All Levels/Empty.json: /startSection: required",
             "assets/All Levels/Empty.json: /endSection: required",
             "assets/All Levels/Level_01.json: /levelType: expected one of GAME, PROCEDURAL, START, got 7",
             "assets/sections/sec_b02_trunk_basic.json: object \"sec_b02_trunk_basic\": a Section needs a "
             "direct child with the EndTag component",
             "assets/sections/sec_b03_trunk_row.json: /children/0/transform/position: expected an array of 3 "
             "numbers",
             "assets/sections/sec_b05_side_and_slow.json: /children/6/transform/scale: a zero scale on a "
             "collider",
         })
        EXPECT_NE(report.find(expected), std::string::npos) << expected << "\n" << report;
}
