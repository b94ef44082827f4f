// The scenery track asks its source for sections; a cycling source repeats its list for ever
// after an optional first section and gives nothing behind that first section. Sections are 10
// units long.
#include <gtest/gtest.h>

#include "TrackFixture.h"
#include "game/track/BackgroundPath.h"
#include "game/track/SectionCycle.h"

using namespace tracktest;

namespace {

class BackgroundPathTest : public ::testing::Test {
protected:
    engine::Runtime rt;
    RiderScope rider;
    GameObject* object = GameObject::Create("Scenery");
    BackgroundPath* path = object->AddComponent<BackgroundPath>();
    SectionCycle* cycle = object->AddComponent<SectionCycle>();

    std::string Names() const {
        std::string out;
        for (auto& e : path->path)
            out += e->transform->gameObject()->name().substr(8) + " ";
        return out;
    }
    void Frame(float z) {
        rider.MoveTo(z);
        rt.Step(1.0 / 60);
    }
};

TEST_F(BackgroundPathTest, CyclesThroughItsSourceAfterTheFirstSection) {
    cycle->first = StraightTemplate("F", 0, 10);
    for (const char* n : {"A", "B", "C"})
        cycle->sections.push_back(StraightTemplate(n, 0, 10));
    Frame(0);
    EXPECT_EQ(Names(), "");  // no source yet
    path->source = cycle;
    Frame(0);
    EXPECT_EQ(Names(), "F A B C A ");
    Frame(48);  // five more ahead; F and A end more than 20 behind
    EXPECT_EQ(Names(), "B C A B C A B C ");
    Frame(0);  // back again: refilled behind down to the first section, nothing before it
    EXPECT_EQ(Names(), "F A B C A B ");
    EXPECT_EQ(path->first()->startPosition().z, 0.0f);
}

TEST_F(BackgroundPathTest, WithoutAFirstSectionTheCycleRunsBothWays) {
    for (const char* n : {"A", "B", "C"})
        cycle->sections.push_back(StraightTemplate(n, 0, 10));
    path->source = cycle;
    Frame(0);
    // Behind A comes the last entry, then the one before it.
    EXPECT_EQ(Names(), "B C A B C A B ");
}

TEST_F(BackgroundPathTest, ASourceThatGoesAwayStopsTheTrack) {
    cycle->sections.push_back(StraightTemplate("A", 0, 10));
    path->source = cycle;
    Frame(0);
    const int before = path->count();
    Destroy(cycle);
    rt.Step(1.0 / 60);
    Frame(100);
    EXPECT_LE(path->count(), before);
    EXPECT_FALSE(path->source);
}

}  // namespace
