// Target poses of the chain: one section alone, forward chaining through a turned joint, backward
// insertion at the front, and re-chaining after removals. Every expected pose is worked out by
// hand from the joints below.
#include <gtest/gtest.h>

#include "TrackFixture.h"

using namespace tracktest;

namespace {

Quaternion Yaw(float degrees) {
    return Quaternion::Euler(0, degrees, 0);
}

class Path3DPoseTest : public ::testing::Test {
protected:
    engine::Runtime rt;
    Path3D* chain = MakeChain();
};

TEST_F(Path3DPoseTest, SectionAloneHasItsStartTagAtTheOriginUnturned) {
    // Start tag at (1, 0, -5) turned 90 degrees: the section must turn by -90 so that the tag
    // ends up unturned, and Ry(-90) * (1, 0, -5) = (5, 0, 1) puts the root at (-5, 0, -1).
    Section* s = Put(*chain, MakeSectionObject("A", {{1, 0, -5}, Yaw(90)}, {{0, 0, 5}}), 0);
    ASSERT_NE(s, nullptr);
    auto& e = *chain->first();
    ExpectNear(e.position, {-5, 0, -1});
    ExpectSameRotation(e.rotation, Yaw(-90));
    ExpectNear(e.startPosition(), {0, 0, 0});
    ExpectSameRotation(e.rotation * e.startLocalRotation(), Quaternion::identity);
    // Inserted at once as the element's target rotation; the position starts offset above.
    EXPECT_EQ(s->transform()->parent(), chain->transform());
}

TEST_F(Path3DPoseTest, ThreeSectionsChainThroughATurnedEndTag) {
    Put(*chain, Straight("A", 0, 10), 0);
    Put(*chain, MakeSectionObject("B", {{0, 0, 0}}, {{0, 0, 10}, Yaw(90)}), 1);
    Put(*chain, Straight("C", -2, 4), 2);
    ASSERT_EQ(chain->count(), 3);
    const auto& a = *chain->path[0];
    const auto& b = *chain->path[1];
    const auto& c = *chain->path[2];
    ExpectNear(a.position, {0, 0, 0});
    ExpectNear(b.position, {0, 0, 10});
    ExpectSameRotation(b.rotation, Quaternion::identity);
    // C continues turned right by 90 degrees: its start (0, 0, -2) becomes (-2, 0, 0) and must sit
    // on B's end (0, 0, 20), so C's root is at (2, 0, 20) and its end 4 units further along +x.
    ExpectSameRotation(c.rotation, Yaw(90));
    ExpectNear(c.position, {2, 0, 20});
    ExpectNear(c.startPosition(), b.endPosition());
    ExpectNear(c.endPosition(), {6, 0, 20});
}

TEST_F(Path3DPoseTest, BackwardInsertionAtTheFrontKeepsEveryOtherTarget) {
    chain->transform()->SetPosition({0, 3, 100});
    Put(*chain, Straight("A", 0, 10), 0);
    Put(*chain, Straight("B", 0, 10), 1);
    Put(*chain, Straight("C", -2, 4), 2);
    // D's end tag is turned 90 degrees, so D itself turns by -90 to meet A's unturned start:
    // Ry(-90) * (0, 0, 6) = (-6, 0, 0), hence D's root at (6, 0, 0).
    Put(*chain, MakeSectionObject("D", {{0, 0, 0}}, {{0, 0, 6}, Yaw(90)}), 0, true);
    ASSERT_EQ(chain->count(), 4);
    EXPECT_EQ(chain->path[1]->transform->gameObject()->name(), "A");
    ExpectNear(chain->path[0]->position, {6, 0, 0});
    ExpectSameRotation(chain->path[0]->rotation, Yaw(-90));
    ExpectNear(chain->path[1]->position, {0, 0, 0});
    ExpectNear(chain->path[2]->position, {0, 0, 10});
    ExpectNear(chain->path[3]->position, {0, 0, 22});
    // World positions go through the chain object's pose.
    ExpectNear(chain->path[0]->endPosition(), {0, 3, 100});
    ExpectNear(chain->path[1]->startPosition(), {0, 3, 100});
}

struct RemovalCase {
    int index;
    std::vector<std::string> remaining;
    std::vector<float> targetZ;
};

class Path3DRemovalPoseTest : public ::testing::TestWithParam<RemovalCase> {
protected:
    engine::Runtime rt;
};

TEST_P(Path3DRemovalPoseTest, RemainingSectionsCloseTheGapForward) {
    const RemovalCase& rc = GetParam();
    Path3D* chain = MakeChain();
    Put(*chain, Straight("A", 0, 10), 0);
    Put(*chain, Straight("B", 0, 10), 1);
    Put(*chain, Straight("C", -2, 4), 2);
    chain->RemoveAt(rc.index);
    ASSERT_EQ(chain->count(), static_cast<int>(rc.remaining.size()));
    for (size_t i = 0; i < rc.remaining.size(); ++i) {
        EXPECT_EQ(chain->path[i]->transform->gameObject()->name(), rc.remaining[i]);
        ExpectNear(chain->path[i]->position, {0, 0, rc.targetZ[i]});
    }
}

INSTANTIATE_TEST_SUITE_P(Removal, Path3DRemovalPoseTest,
                         ::testing::Values(
                             // The first element keeps its target and everything after follows.
                             RemovalCase{0, {"B", "C"}, {10, 22}},
                             // C slides back onto A's end: 10 - (-2).
                             RemovalCase{1, {"A", "C"}, {0, 12}}, RemovalCase{2, {"A", "B"}, {0, 10}}));

TEST_F(Path3DPoseTest, IdsAreUniqueAcrossChainsAndIndexOfFindsThem) {
    Path3D* other = MakeChain("Other");
    Section* a = Put(*chain, Straight("A", 0, 10), 0);
    Section* b = Put(*other, Straight("B", 0, 10), 0);
    Section* c = Put(*chain, Straight("C", 0, 10), 1);
    EXPECT_EQ(b->sectionID(), a->sectionID() + 1);
    EXPECT_EQ(c->sectionID(), b->sectionID() + 1);
    EXPECT_EQ(chain->IndexOf(c), 1);
    EXPECT_EQ(chain->IndexOf(b), -1);
    EXPECT_EQ(chain->IndexOf(nullptr), -1);
}

TEST_F(Path3DPoseTest, OutOfRangeIndicesAreReportedAndIgnored) {
    engine::LogCapture log;
    Put(*chain, Straight("A", 0, 10), 0);
    EXPECT_EQ(Put(*chain, Straight("B", 0, 10), 5), nullptr);
    chain->RemoveAt(3);
    chain->RemoveAt(-1);
    EXPECT_EQ(chain->count(), 1);
    EXPECT_EQ(log.Errors().size(), 3u);
}

TEST_F(Path3DPoseTest, SectionTagsAreReadAndDestroyedUnlessDebug) {
    GameObject* plain = Straight("Plain", -1, 7);
    auto* s = plain->GetComponent<Section>();
    ExpectNear(s->startLocalPosition(), {0, 0, -1});
    ExpectNear(s->endLocalPosition(), {0, 0, 7});
    rt.Step(1.0 / 60);
    EXPECT_EQ(plain->transform()->childCount(), 0);

    // debug is an authored value: set on the template before the creation step runs.
    GameObject* kept = nullptr;
    {
        ConstructionScope scope;
        kept = GameObject::Create("Kept");
        scope.SetRoot(kept);
        GameObject::Create("Start", kept->transform())->AddComponent<StartTag>();
        GameObject::Create("End", kept->transform())->AddComponent<EndTag>();
        kept->AddComponent<Section>()->debug = true;
    }
    rt.Step(1.0 / 60);
    EXPECT_EQ(kept->transform()->childCount(), 2);
}

}  // namespace
