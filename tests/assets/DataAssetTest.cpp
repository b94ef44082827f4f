// Data assets by resource path: cached, polymorphic, created at run time, copied without
// touching the original; other asset kinds through registered loaders.
#include <gtest/gtest.h>

#include "TestTypes.h"
#include "engine/assets/Instantiate.h"

using namespace engine;
using namespace assets_test;

namespace {
// Loads data assets by resource path and checks their identity as well as their values: equal
// pointers show that a second load returns the cached object. Load takes the type the caller
// expects, while the object may be of a subclass, and a type that does not fit gives null and an
// error. Assets made in code and copies stand apart from the cache, so changing them leaves the
// loaded original as it was. Blobs and curves go through the same Load call.
class DataAssetTest : public AssetsTest {};

TEST_F(DataAssetTest, LoadsByPathOnceAndFollowsReferences) {
    auto level = Assets::Load<TestLevel>("Levels/Level 3");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->name(), "Level 3");
    EXPECT_EQ(level->resourcePath(), "Levels/Level 3");
    EXPECT_EQ(level->number, 3);
    EXPECT_EQ(level->sections, (std::vector<std::string>{"Body 1", "Body 2"}));
    // This compares the pointers, not the contents, so a second object with equal values would
    // fail.
    EXPECT_EQ(Assets::Load<TestLevel>("Levels/Level 3"), level);
    ASSERT_NE(level->next, nullptr);
    EXPECT_EQ(level->next->title, "Fourth");
    EXPECT_EQ(level->next->next, level);  // assets may refer to each other in a loop
}

TEST_F(DataAssetTest, SubclassesStaySubclasses) {
    auto progress = Assets::Load<TestProgressData>("Progress/Reward");
    ASSERT_NE(progress, nullptr);
    // The caller asked for the base type, yet the object has to be the subclass with its extra
    // field.
    auto* reward = dynamic_cast<TestRewardData*>(progress.get());
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->ProgressMax, 3);
    EXPECT_EQ(reward->reward, "Gold");

    LogCapture log;
    // The same path that loads as TestProgressData is refused here: TestRewardData is not a
    // TestLevel, so the caller gets null, not a wrongly typed object.
    EXPECT_EQ(Assets::Load<TestLevel>("Progress/Reward"), nullptr);
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"asset \"Progress/Reward\" is a TestRewardData, not a TestLevel"});
}

TEST_F(DataAssetTest, RunTimeAssetsAndCopiesLeaveTheOriginalAlone) {
    auto made = Assets::Create<TestLevel>("PROCEDURAL-0-1-2");
    EXPECT_EQ(made->name(), "PROCEDURAL-0-1-2");
    EXPECT_TRUE(made->resourcePath().empty());

    std::shared_ptr<TestProgressData> original = Assets::Load<TestProgressData>("Progress/Reward");
    // The copy is made through a pointer to the base type. Copying only the base part would lose
    // reward, which is why the real type is checked before the static_cast below relies on it.
    auto copy = Instantiate(original);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(dynamic_cast<TestRewardData*>(copy.get()), nullptr);
    EXPECT_EQ(copy->name(), "Reward");
    EXPECT_EQ(copy->ProgressMax, 3);
    copy->ProgressMax = 10;
    static_cast<TestRewardData&>(*copy).reward = "Silver";
    EXPECT_EQ(original->ProgressMax, 3);
    EXPECT_EQ(static_cast<TestRewardData&>(*original).reward, "Gold");
    // The cache still hands out the original and not the edited copy.
    EXPECT_EQ(Assets::Load<TestProgressData>("Progress/Reward"), original);
}

TEST_F(DataAssetTest, MissingAssetIsNullAndLoggedOnce) {
    LogCapture log;
    EXPECT_EQ(Assets::Load<TestLevel>("Levels/Level 99"), nullptr);
    // The second failed load adds no line, so code that asks for a missing asset again and again
    // does not fill the log.
    EXPECT_EQ(Assets::Load<TestLevel>("Levels/Level 99"), nullptr);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"assets/Levels/Level 99.json: file not found"});
}

TEST_F(DataAssetTest, RegisteredLoadersDecodeTheirKinds) {
    auto blob = Assets::Load<TestBlob>("blobs/One");
    ASSERT_NE(blob, nullptr);
    EXPECT_EQ(blob->text, "hello blob");
    EXPECT_EQ(Assets::Load<TestBlob>("blobs/One"), blob);
    EXPECT_EQ(Assets::PathOf(blob.get()), "blobs/One");
    auto curve = Assets::Load<AnimationCurve>("curves/Ease");
    ASSERT_NE(curve, nullptr);
    EXPECT_FLOAT_EQ(curve->Evaluate(0.5f), 0.5f);
}

}  // namespace
