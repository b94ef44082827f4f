// Transform arithmetic with literal poses: parenting, point and direction conversions, zero scale,
// world pose kept or local pose kept by SetParent, sibling order and lookups.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {
// Checks Transform against poses worked out by hand, compared through ExpectVec, which tests the
// three components separately within 1e-4 by default. The fixture holds the Runtime that is alive
// while a test builds its objects. The first tests fix the arithmetic: a parent scales a local
// point, rotates it and then moves it, and setting a world pose solves the same steps backwards.
// Later ones check that reparenting and reordering keep the links consistent, and that component
// searches follow the hierarchy, not the order of creation.
void ExpectVec(const Vector3& v, float x, float y, float z, float eps = 1e-4f) {
    EXPECT_NEAR(v.x, x, eps);
    EXPECT_NEAR(v.y, y, eps);
    EXPECT_NEAR(v.z, z, eps);
}

class TransformTest : public ::testing::Test {
protected:
    Runtime rt;
};
}  // namespace

TEST_F(TransformTest, ChildWorldPoseComposesParent) {
    Transform* p = GameObject::Create("p")->transform();
    p->SetLocalPosition({1, 2, 3});
    p->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    p->SetLocalScale({2, 2, 2});
    Transform* c = GameObject::Create("c", p)->transform();
    c->SetLocalPosition({0, 0, 1});
    // Yaw 90: local +z points along world +x; scale 2 doubles the offset.
    ExpectVec(c->position(), 3, 2, 3);
    ExpectVec(c->forward(), 1, 0, 0);
    ExpectVec(c->lossyScale(), 2, 2, 2);
    // (0, 1, 0) doubles to (0, 2, 0), is unchanged by the yaw, and the parent's position (1, 2, 3)
    // is added.
    ExpectVec(p->TransformPoint({0, 1, 0}), 1, 4, 3);
    ExpectVec(p->InverseTransformPoint({3, 2, 3}), 0, 0, 1);
    // A direction is only rotated, so its length stays 1; TransformVector below also applies the
    // scale and gives 2, but neither adds the position.
    ExpectVec(p->TransformDirection({0, 0, 1}), 1, 0, 0);
    ExpectVec(p->InverseTransformDirection({1, 0, 0}), 0, 0, 1);
    ExpectVec(p->TransformVector({0, 0, 1}), 2, 0, 0);

    // Setting the world pose of the child writes the matching local pose.
    c->SetPosition({1, 2, 7});
    // The world offset from the parent is (0, 0, 4). Undoing the yaw turns it into (-4, 0, 0), and
    // dividing by scale 2 gives -2.
    ExpectVec(c->localPosition(), -2, 0, 0);
    c->SetRotation(Quaternion::identity);
    // The local rotation has to cancel the parent's yaw of 90, so it is -90, reported as 270.
    ExpectVec(c->localEulerAngles(), 0, 270, 0);

    // Moving the parent moves the child and bumps its change version.
    uint64_t before = c->changeVersion();
    p->SetLocalPosition({0, 0, 0});
    EXPECT_GT(c->changeVersion(), before);
    // The local pose (-2, 0, 0) is untouched, so the child keeps its world offset of (0, 0, 4)
    // from the parent, now at the origin.
    ExpectVec(c->position(), 0, 0, 4);
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPose) {
    Transform* p = GameObject::Create("p")->transform();
    p->SetPosition({10, 0, 0});
    p->SetLocalScale({2, 1, 1});
    Transform* c = GameObject::Create("c")->transform();
    c->SetPosition({12, 1, 0});

    c->SetParent(p);  // world pose stays
    ExpectVec(c->position(), 12, 1, 0);
    // The offset of 2 along x is divided by the parent's x scale of 2. The local x scale is halved
    // for the same reason, which keeps the world scale at 1.
    ExpectVec(c->localPosition(), 1, 1, 0);
    ExpectVec(c->localScale(), 0.5f, 1, 1);

    c->SetParent(nullptr);
    ExpectVec(c->position(), 12, 1, 0);
    ExpectVec(c->localScale(), 1, 1, 1);

    c->SetParent(p, false);  // local pose stays
    ExpectVec(c->localPosition(), 12, 1, 0);
    // The old world position is now read as a local one: 12 * 2 + 10 = 34.
    ExpectVec(c->position(), 34, 1, 0);
    EXPECT_EQ(c->parent(), p);
    EXPECT_EQ(p->childCount(), 1);
}

TEST_F(TransformTest, ZeroScaleStaysFinite) {
    Transform* p = GameObject::Create("p")->transform();
    p->SetLocalScale({0, 0, 0});
    Transform* c = GameObject::Create("c", p)->transform();
    c->SetLocalPosition({1, 1, 1});
    ExpectVec(c->position(), 0, 0, 0);
    // A zero scale has no inverse, so only finiteness is checked here, not a particular value; a
    // plain division by the scale would give infinity or NaN.
    Vector3 back = p->InverseTransformPoint({5, 5, 5});
    EXPECT_TRUE(std::isfinite(back.x) && std::isfinite(back.y) && std::isfinite(back.z));
    // Keeping the world pose while leaving a parent of zero scale must not bring infinity or NaN
    // into the child's own scale.
    c->SetParent(nullptr);
    EXPECT_TRUE(std::isfinite(c->localScale().x));
}

TEST_F(TransformTest, HierarchyOrderAndLookups) {
    Transform* root = GameObject::Create("root")->transform();
    Transform* a = GameObject::Create("a", root)->transform();
    Transform* b = GameObject::Create("Marker", root)->transform();
    Transform* d = GameObject::Create("deep", b)->transform();
    EXPECT_EQ(root->Find("Marker"), b);
    EXPECT_EQ(root->Find("deep"), nullptr);  // direct children only
    EXPECT_EQ(root->Find("Marker/deep"), d);
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    b->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(root->GetChild(1), a);
    a->SetAsFirstSibling();
    // The order is already a, b at this point, so moving the last child to the end must leave it
    // in place.
    b->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(1), b);
    EXPECT_TRUE(d->IsChildOf(root));
    EXPECT_EQ(d->root(), root);
    // Parenting under a descendant would make a cycle and is refused.
    root->SetParent(d);
    EXPECT_EQ(root->parent(), nullptr);
}

TEST_F(TransformTest, ComponentLookupsFollowHierarchyOrder) {
    struct Tag : ComponentT<Tag> {
        int id = 0;
    };
    GameObject* root = GameObject::Create("root");
    GameObject* c1 = GameObject::Create("c1", root->transform());
    GameObject* c2 = GameObject::Create("c2", root->transform());
    GameObject* g = GameObject::Create("g", c1->transform());
    // Tags are added in the order 1, 2, 0, unlike the hierarchy order 0, 1, 2, so a search that
    // returned them by creation would fail below.
    g->AddComponent<Tag>()->id = 1;
    c2->AddComponent<Tag>()->id = 2;
    root->AddComponent<Tag>()->id = 0;
    EXPECT_EQ(root->GetComponentInChildren<Tag>()->id, 0);
    auto all = root->GetComponentsInChildren<Tag>();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1]->id, 1);  // depth-first: c1's subtree before c2
    EXPECT_EQ(all[2]->id, 2);
    c1->SetActive(false);
    // The tag on g drops out although only its parent c1 was deactivated; passing true brings it
    // back.
    EXPECT_EQ(root->GetComponentsInChildren<Tag>().size(), 2u);
    EXPECT_EQ(root->GetComponentsInChildren<Tag>(true).size(), 3u);
    EXPECT_EQ(g->GetComponentInParent<Tag>(true)->id, 1);
    Component* base = g->GetComponent<Tag>();
    // The search begins at the component's own object, so it finds g's transform and not that of
    // c1.
    EXPECT_EQ(base->GetComponentInParent<Transform>(), g->transform());
}
