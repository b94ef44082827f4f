// Sections that react to the rider: gravity scaled while on a low-gravity section and restored
// when leaving it, the enter and exit actions, and the water mark. Sections are 10 units long,
// section k covering z in [10k, 10k + 10]; the middle one halves gravity.
#include <gtest/gtest.h>

#include "TrackFixture.h"
#include "engine/physics/Physics.h"
#include "game/flow/MyConstants.h"
#include "game/track/AdvancedSection.h"
#include "game/track/WaterTag.h"

using namespace tracktest;

namespace {

class AdvancedSectionTest : public ::testing::Test {
protected:
    engine::Runtime rt;
    RiderScope rider;
    ListPath* path = GameObject::Create("Track")->AddComponent<ListPath>();
    std::vector<std::string> actions;

    void SetUp() override {
        for (int k = 0; k < 3; ++k) {
            GameObject* proto = StraightTemplate<AdvancedSection>("S" + std::to_string(k), 0, 10);
            if (k == 1) proto->GetComponent<AdvancedSection>()->gravityModifier = 0.5f;
            path->sections.push_back(proto);
        }
    }
    AdvancedSection* At(int index) { return path->path[index]->section->GetComponent<AdvancedSection>(); }
    void Frame(float z) {
        rider.MoveTo(z);
        rt.Step(1.0 / 60);
    }
};

TEST_F(AdvancedSectionTest, GravityIsScaledOnTheSectionAndRestoredAfterIt) {
    const Vector3 initial = MyConstants::Physic::initGravity();
    Frame(5);
    Frame(5);  // the chain was empty at the first detection; now the rider is on S0
    ASSERT_EQ(path->count(), 3);
    std::vector<engine::Subscription> subs;
    for (int k = 0; k < 3; ++k) {
        std::string n = std::to_string(k);
        subs.push_back(At(k)->OnEnterEvent.AddListener([this, n] { actions.push_back("enter " + n); }));
        subs.push_back(At(k)->OnExitEvent.AddListener([this, n] { actions.push_back("exit " + n); }));
    }
    Frame(15);
    ExpectNear(engine::Physics::gravity(), initial * 0.5f);
    Frame(25);
    ExpectNear(engine::Physics::gravity(), initial);
    EXPECT_EQ(actions, (std::vector<std::string>{"exit 0", "enter 1", "exit 1", "enter 2"}));
}

TEST_F(AdvancedSectionTest, WaterMarkIsReadFromItsTagAndTheTagRemoved) {
    GameObject* proto = MakeSectionObject<AdvancedSection>("Wet", {{0, 0, 0}}, {{0, 0, 10}}, nullptr, false);
    GameObject* water = GameObject::Create("WaterTag", proto->transform());
    water->transform()->SetLocalPosition({0, -1.5f, 5});
    water->AddComponent<WaterTag>();
    path->sections = {proto};
    Frame(0);
    AdvancedSection* s = At(0);
    ExpectNear(s->waterPosition(), {0, -1.5f, 5});
    ExpectNear(path->first()->GetFinalPosition(s->waterPosition()), {0, -1.5f, 5});
    EXPECT_EQ(s->path.get(), path);
    rt.Step(1.0 / 60);
    EXPECT_EQ(s->transform()->Find("WaterTag"), nullptr);
}

}  // namespace
