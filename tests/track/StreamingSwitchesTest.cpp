// The streaming switches and the chain's element events: with back adding off nothing is put
// behind the rider, with front removing off nothing ahead is dropped, and every addition and
// every removal is announced once with its own element.
#include <gtest/gtest.h>

#include "TrackFixture.h"

using namespace tracktest;

TEST(StreamingSwitches, BackAddingAndFrontRemovingCanBeSwitchedOff) {
    struct Case {
        bool frontRemoving, backAdding;
        int count;           // sections after the rider went back to z = 5
        const char* first;   // element 0 then
        int added, removed;  // element events over the whole ride
    };
    // The ride: z = 0, 25, 31 (S0 falls behind), then back to 5 (S0 wanted behind, S6..S8 beyond
    // 55 ahead). Sections are 10 units long, section k over z in [10k, 10k + 10].
    const Case cases[] = {
        {true, true, 6, "SECTION_S0", 10, 4},
        {true, false, 5, "SECTION_S1", 9, 4},
        {false, true, 9, "SECTION_S0", 10, 1},
        {false, false, 8, "SECTION_S1", 9, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.frontRemoving ? "front removing" : "no front removing") + ", " +
                     (c.backAdding ? "back adding" : "no back adding"));
        engine::Runtime rt;
        RiderScope rider;
        auto* path = GameObject::Create("Track")->AddComponent<ListPath>();
        path->allowFrontRemoving = c.frontRemoving;
        path->allowBackAdding = c.backAdding;
        for (int k = 0; k < 100; ++k)
            path->sections.push_back(StraightTemplate("S" + std::to_string(k), 0, 10));
        std::vector<std::string> added, removed;
        auto a = path->OnPathElementAdded.Subscribe([&](PathElement& e) {
            ASSERT_TRUE(e.section);
            added.push_back(e.section->gameObject()->name());
        });
        auto r = path->OnPathElementRemoved.Subscribe([&](PathElement& e) {
            ASSERT_TRUE(e.section);
            removed.push_back(e.section->gameObject()->name());
            for (auto& element : path->path)  // announced once it has left the chain
                EXPECT_NE(element.get(), &e);
        });
        for (float z : {0.0f, 25.0f, 31.0f, 5.0f}) {
            rider.MoveTo(z);
            rt.Step(1.0 / 60);
        }
        EXPECT_EQ(path->count(), c.count);
        ASSERT_GT(path->count(), 0);
        EXPECT_EQ(path->path[0]->transform->gameObject()->name(), c.first);
        EXPECT_EQ(static_cast<int>(added.size()), c.added);
        EXPECT_EQ(static_cast<int>(removed.size()), c.removed);
        EXPECT_EQ(added.front(), "SECTION_S0");
        ASSERT_FALSE(removed.empty());
        EXPECT_EQ(removed.front(), "SECTION_S0");  // the first to fall behind
        if (c.frontRemoving) {
            EXPECT_EQ(removed.back(), "SECTION_S6");  // the last dropped ahead
        }
    }
}

// A section the game inserts itself (a reward) is not counted by the stream: dropped ahead, it
// must not give back a number, or the section before it would be streamed a second time.
TEST(StreamingSwitches, AnInsertedSectionDroppedAheadDoesNotStreamItsNeighbourAgain) {
    engine::Runtime rt;
    RiderScope rider;
    auto* path = GameObject::Create("Track")->AddComponent<ListPath>();
    path->frontSectionsDistance = 50;
    for (int k = 0; k < 4; ++k)
        path->sections.push_back(StraightTemplate("S" + std::to_string(k), 0, 30));
    std::vector<std::string> added;
    auto a = path->OnPathElementAdded.Subscribe(
        [&](PathElement& e) { added.push_back(e.section->gameObject()->name()); });
    rider.MoveTo(0);
    rt.Step(1.0 / 60);
    ASSERT_EQ(path->count(), 2);  // S0 over [0, 30], S1 over [30, 60]
    ASSERT_TRUE(path->Insert(StraightTemplate("Reward", 0, 30), path->count()));
    rt.Step(1.0 / 60);  // the reward starts at 60, beyond 50 ahead: dropped
    EXPECT_EQ(path->count(), 2);
    EXPECT_EQ(path->sectionNumber, 2);
    rider.MoveTo(40);
    rt.Step(1.0 / 60);
    EXPECT_EQ(added, (std::vector<std::string>{"SECTION_S0", "SECTION_S1", "SECTION_Reward", "SECTION_S2"}));
}
