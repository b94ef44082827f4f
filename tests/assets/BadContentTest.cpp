// Broken content never crashes: each case names its file and the JSON path of the problem, the
// asset does not load, and the content check lists every error under the asset root.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "TestTypes.h"
#include "engine/assets/AssetCheck.h"
#include "engine/assets/Instantiate.h"

using namespace engine;
using namespace assets_test;

namespace {
// Loads deliberately broken files and compares the logged errors with the exact texts in Cases().
// That table serves two tests: one loads each asset by itself, the other runs the content check
// over the whole test root. A new broken file therefore needs a row in the table, or the
// whole-root test fails. The size limit test changes settings shared by the whole process and sets
// them again before it ends.
class BadContentTest : public AssetsTest {};

// Builds the path at which the nesting error is reported. Each "/children/0" adds two steps, an
// array and an element, so 32 rounds give 64 steps, the number named in the message.
std::string DeepPath() {
    std::string p;
    for (int i = 0; i < 32; ++i)
        p += "/children/0";
    return p;
}

struct BadCase {
    const char* path;
    // Chooses the type to load the file as: TestLevel when true, Template when false.
    bool isData;
    std::vector<std::string> errors;
};

// Every bad file under tests/assets/data, with the exact errors it gives.
const std::vector<BadCase>& Cases() {
    // The rows are sorted by path, and CheckAllAssetsListsEveryErrorAndSkipsOwnKinds compares its
    // lines in this order, so a new row has to go in its sorted place.
    static const std::vector<BadCase> cases = {
        {"bad/ActionUnknownMethod",
         false,
         {"assets/bad/ActionUnknownMethod.json: /components/TestSwitch/onPress/0/method: no operation "
          "\"Explode\" on "
          "\"Counter\""}},
        {"bad/ActionWrongArg",
         false,
         {"assets/bad/ActionWrongArg.json: /components/TestSwitch/onPress/0/arg: operation \"Add\" takes a "
          "whole number"}},
        {"bad/Body 2",
         false,
         {"assets/bad/Body 2.json: /children/3/components/TestRail/maxSpeed: expected a number, got "
          "\"fast\""}},
        {"bad/DanglingId",
         false,
         {"assets/bad/DanglingId.json: /components/TestRail/next: no object with id \"nowhere\""}},
        {"bad/DanglingPath",
         false,
         {"assets/bad/DanglingPath.json: /components/TestRail/next: no object at path \"Ghost\""}},
        {"bad/Deep", false, {"assets/bad/Deep.json: " + DeepPath() + ": nesting deeper than 64 levels"}},
        {"bad/Malformed",
         false,
         {"assets/bad/Malformed.json: malformed JSON: parse error at line 1, column 39: syntax error while "
          "parsing "
          "object key - unexpected '}'; expected string literal"}},
        {"bad/MissingAsset",
         false,
         {"assets/bad/MissingAsset.json: /components/TestHolder/level: missing asset \"Levels/Nope\""}},
        {"bad/NoKind", false, {"assets/bad/NoKind.json: missing \"kind\""}},
        {"bad/SelfPlacing",
         false,
         {"assets/bad/SelfPlacing.json: /children/0/template: template \"bad/SelfPlacing\" places itself"}},
        {"bad/UnknownComponent",
         false,
         {"assets/bad/UnknownComponent.json: /components/NoSuchThing: unknown component type "
          "\"NoSuchThing\""}},
        {"bad/UnknownDataType",
         true,
         {"assets/bad/UnknownDataType.json: /type: unknown data asset type \"TestLevle\""}},
        {"bad/UnknownField",
         false,
         {"assets/bad/UnknownField.json: /components/TestRail/maxSped: unknown field"}},
        {"bad/UnknownKind", false, {"assets/bad/UnknownKind.json: /kind: unknown kind \"tempalte\""}},
        {"bad/WrongDataField",
         true,
         {"assets/bad/WrongDataField.json: /number: expected a whole number, got \"three\""}},
        {"bad/WrongTarget",
         false,
         {"assets/bad/WrongTarget.json: /components/TestRail/next: \"Plain\" has no TestRail"}},
        {"kinds/Cohort", false, {"assets/kinds/Cohort.json: /switches/Shop: expected true or false, got 2"}},
    };
    return cases;
}

TEST_F(BadContentTest, EachCaseNamesFileAndPathAndDoesNotLoad) {
    for (const BadCase& c : Cases()) {
        // rfind with position 0 can match only at the start, which makes this a "starts with"
        // test. The skipped row is still covered by the whole-root check.
        if (std::string(c.path).rfind("kinds/", 0) == 0) continue;  // not loadable as an asset at all
        LogCapture log;
        if (c.isData) {
            EXPECT_EQ(Assets::Load<TestLevel>(c.path), nullptr) << c.path;
        } else {
            auto t = Assets::Load<Template>(c.path);
            EXPECT_EQ(t, nullptr) << c.path;
            // A failed load hands a null template on to Instantiate, which has to answer with null
            // as well instead of crashing.
            EXPECT_EQ(Instantiate(t), nullptr) << c.path;
        }
        // Only lines that begin with this file's own name count. Others can turn up in the same
        // log, such as the complaint from Instantiate about a missing template.
        std::vector<std::string> fileErrors;
        for (auto& e : log.Errors())
            if (e.rfind("assets/" + std::string(c.path) + ".json", 0) == 0) fileErrors.push_back(e);
        EXPECT_EQ(fileErrors, c.errors) << c.path;
    }
}

TEST_F(BadContentTest, FileMissingOrOverTheSizeLimit) {
    LogCapture log;
    EXPECT_EQ(Assets::Load<Template>("bad/Absent"), nullptr);
    // The size is read from disk so that the expected message stays right when the fixture is
    // edited, as long as it remains over 1000 bytes.
    size_t bytes = std::filesystem::file_size(Assets::FileFor("fields/AllKinds"));
    // The first argument is the size limit in bytes, lowered here so that an otherwise valid file
    // is refused.
    Assets::SetLimits(1000, 64);
    EXPECT_EQ(Assets::Load<Template>("fields/AllKinds"), nullptr);
    // The limits belong to the process, not to this test, so the size limit goes back up to 8u <<
    // 20, which is 8388608 bytes. Otherwise later tests would fail to load ordinary files.
    Assets::SetLimits(8u << 20, 64);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                "assets/bad/Absent.json: file not found",
                                "assets/fields/AllKinds.json: file is " + std::to_string(bytes) +
                                    " bytes, over the limit of 1000",
                            }));
}

TEST_F(BadContentTest, CheckAllAssetsListsEveryErrorAndSkipsOwnKinds) {
    std::vector<std::string> expected;
    for (const BadCase& c : Cases())
        expected.insert(expected.end(), c.errors.begin(), c.errors.end());
    // The files the program cannot run without come last: this root has none of them.
    for (const Assets::RequiredFile& f : Assets::RequiredFiles())
        expected.push_back("assets/" + f.path + ": file not found (" + f.neededFor + ")");
    std::ostringstream out;
    int count = CheckAllAssets(out);
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    // getline yields no extra empty line after a final newline, so the lines match the expected
    // list one to one.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    EXPECT_EQ(lines, expected);
    // The return value counts errors, and each error takes exactly one line of output.
    EXPECT_EQ(count, static_cast<int>(expected.size()));
}

}  // namespace
