// Records as compact JSON: declaration order, defaults kept for missing members, defaults and a
// log line for unreadable text, top-level arrays in a wrapper.
#include <gtest/gtest.h>

#include "engine/assets/JsonRecord.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {
struct ProgressSave {
    int ProgressIndex = 0;
    int CurrentProgress = 0;
    // The visitor gets every member by reference under its key, so this one list can serve both
    // writing and reading. The order of the calls is the order of the keys in the text.
    template <class V>
    void Fields(V& v) {
        v("ProgressIndex", ProgressIndex);
        v("CurrentProgress", CurrentProgress);
    }
};

struct Entry {
    std::string name = "none";
    float speed = 1.0f;
    std::vector<int> scores;
    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("speed", speed);
        v("scores", scores);
    }
};

TEST(JsonRecordTest, CompactInDeclarationOrder) {
    EXPECT_EQ(JsonRecord::ToJson(ProgressSave{}), "{\"ProgressIndex\":0,\"CurrentProgress\":0}");
    // A float has to come out in its short form: 0.1f widened to double would print as
    // 0.10000000149.
    EXPECT_EQ(JsonRecord::ToJson(Entry{"a", 0.1f, {3, 4}}),
              "{\"name\":\"a\",\"speed\":0.1,\"scores\":[3,4]}");
}

TEST(JsonRecordTest, ReadingKeepsWhatTheTextLacks) {
    Entry e;
    // Any value other than the default 1.0 would do: it shows that a missing member keeps what the
    // record held before the call.
    e.speed = 2.5f;
    LogCapture log;
    // One member of the wrong type doesn't fail the read: it costs a log line, while the unknown
    // key passes without one.
    EXPECT_TRUE(JsonRecord::FromJson("{\"scores\":[1],\"extra\":true,\"name\":7}", e));
    EXPECT_EQ(e.name, "none");
    EXPECT_EQ(e.speed, 2.5f);
    EXPECT_EQ(e.scores, std::vector<int>{1});
    EXPECT_EQ(log.Texts(), std::vector<std::string>{
                               "JSON record: /name: expected a string, got 7 (the member keeps its value)"});
    auto p = JsonRecord::FromJson<ProgressSave>("{\"CurrentProgress\":4}");
    EXPECT_EQ(p.ProgressIndex, 0);
    EXPECT_EQ(p.CurrentProgress, 4);
}

TEST(JsonRecordTest, UnreadableTextGivesDefaultsAndALogLine) {
    for (const char* text : {"", "{\"ProgressIndex\":", "[1,2]", "null"}) {
        // Starting from 5 and 6 makes the zeros below proof of a reset. The last two texts are
        // valid JSON but not objects, and count as unreadable too.
        ProgressSave p{5, 6};
        LogCapture log;
        EXPECT_FALSE(JsonRecord::FromJson(text, p)) << text;
        EXPECT_EQ(p.ProgressIndex, 0) << text;
        EXPECT_EQ(p.CurrentProgress, 0) << text;
        EXPECT_EQ(log.lines().size(), 1u) << text;
    }
}

TEST(JsonRecordTest, ArraysGoThroughAWrapper) {
    EXPECT_EQ(JsonRecord::ToJsonArray(std::vector<int>{12, 40}), "{\"array\":[12,40]}");
    std::vector<Entry> entries;
    EXPECT_TRUE(JsonRecord::FromJsonArray("{\"array\":[{\"name\":\"x\"},{\"speed\":3}]}", entries));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "x");
    EXPECT_EQ(entries[1].name, "none");
    EXPECT_EQ(entries[1].speed, 3.0f);
    LogCapture log;
    // The vector still holds two entries here, so finding it empty shows that a failed read clears
    // it.
    EXPECT_FALSE(JsonRecord::FromJsonArray("[1,2]", entries));
    EXPECT_TRUE(entries.empty());
}

}  // namespace
