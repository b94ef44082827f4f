// Streaming around a moving rider: sections appended until 50 units ahead, removed once more
// than 20 units behind with the current index following, re-added behind when the rider goes
// back, and a source that runs out. Sections are 10 units long, section k covering z in
// [10k, 10k + 10].
#include <gtest/gtest.h>

#include "TrackFixture.h"

using namespace tracktest;

namespace {

class AdvancedPathTest : public ::testing::Test {
protected:
    engine::Runtime rt;
    RiderScope rider;
    ListPath* path = GameObject::Create("Track")->AddComponent<ListPath>();
    std::vector<std::pair<std::string, std::string>> changes;
    engine::Subscription sub = path->onSectionChanged.Subscribe([this](Section* current, Section* previous) {
        changes.emplace_back(current ? current->gameObject()->name() : "-",
                             previous ? previous->gameObject()->name() : "-");
    });

    void Source(int n) {
        for (int k = 0; k < n; ++k)
            path->sections.push_back(StraightTemplate("S" + std::to_string(k), 0, 10));
    }
    std::string Name(int index) const { return path->path[index]->transform->gameObject()->name(); }
    void Frame(float z) {
        rider.MoveTo(z);
        rt.Step(1.0 / 60);
    }
};

struct StreamStep {
    float z;
    int count;
    int currentSectionID;
    int sectionNumber;
    const char* first;    // object name of element 0
    const char* current;  // currentSection's object after the frame's detection
};

TEST_F(AdvancedPathTest, StreamsAheadTrimsBehindAndRefillsWhenGoingBack) {
    Source(100);
    const StreamStep steps[] = {
        // Empty chain: nothing to detect yet, then S0..S4 (last end 50 is not < 50).
        {0, 5, 0, 5, "SECTION_S0", "-"},
        {25, 8, 2, 8, "SECTION_S0", "SECTION_S2"},
        // S0's end (10) is now more than 20 behind: it goes and the index follows S3.
        {31, 8, 2, 9, "SECTION_S1", "SECTION_S3"},
        // Back to z = 5: S1 holds a rider behind its start (index 0), S0 comes back behind it
        // and the index moves to keep naming S1; S6..S8 lie beyond 55 and go.
        {5, 6, 1, 6, "SECTION_S0", "SECTION_S1"},
        // Next frame the detection finds S0.
        {5, 6, 0, 6, "SECTION_S0", "SECTION_S0"},
    };
    for (const StreamStep& s : steps) {
        SCOPED_TRACE("z = " + std::to_string(s.z));
        Frame(s.z);
        ASSERT_EQ(path->count(), s.count);
        EXPECT_EQ(path->currentSectionID, s.currentSectionID);
        EXPECT_EQ(path->sectionNumber, s.sectionNumber);
        EXPECT_EQ(Name(0), s.first);
        EXPECT_EQ(path->currentSection() ? path->currentSection()->gameObject()->name() : "-", s.current);
        for (int i = 1; i < path->count(); ++i)
            EXPECT_NEAR(path->path[i]->startPosition().z, path->path[i - 1]->endPosition().z, 1e-4f);
    }
    using P = std::pair<std::string, std::string>;
    EXPECT_EQ(changes, (std::vector<P>{{"SECTION_S2", "-"},
                                       {"SECTION_S3", "SECTION_S2"},
                                       {"SECTION_S1", "SECTION_S3"},
                                       {"SECTION_S0", "SECTION_S1"}}));
}

TEST_F(AdvancedPathTest, ASourceThatRunsOutStopsTheFront) {
    Source(3);
    Frame(0);
    Frame(0);
    EXPECT_EQ(path->count(), 3);
    EXPECT_EQ(path->sectionNumber, 3);
    // Beyond the last end the rider is still on the last section.
    Frame(45);
    EXPECT_EQ(path->currentSection()->gameObject()->name(), "SECTION_S2");
}

TEST_F(AdvancedPathTest, WithoutARiderOrWithStreamingOffNothingIsAdded) {
    Source(10);
    TrackRider::standIn = nullptr;
    rt.Step(1.0 / 60);
    EXPECT_EQ(path->count(), 0);
    TrackRider::standIn = rider.rider;
    path->autoStreaming = false;
    rt.Step(1.0 / 60);
    EXPECT_EQ(path->count(), 0);
    EXPECT_FALSE(path->IsOnSection(0));
}

}  // namespace
