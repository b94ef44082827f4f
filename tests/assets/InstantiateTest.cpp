// Instantiating templates and cloning live objects: references remapped into the copy, outside
// references and assets kept, creation callbacks before Instantiate returns.
#include <gtest/gtest.h>

#include "TestTypes.h"
#include "engine/assets/Instantiate.h"

using namespace engine;
using namespace assets_test;

namespace {
// Makes objects from templates and from live objects and follows where the references in the
// copies lead. A reference to something inside the copied tree has to point to its counterpart in
// the new tree, while references to outside objects and to assets stay as they are. A clone takes
// the current field values of the live object, but not its working state or its run-time
// listeners. Other tests cover the order of the creation callbacks, the placing of copies under a
// parent and what happens when there is nothing to copy.
class InstantiateTest : public AssetsTest {};

GameObject* Child(GameObject* go, const char* name) {
    return go->transform()->Find(name)->gameObject();
}

TEST_F(InstantiateTest, EachCopyRefersToItsOwnObjectsAndSharesAssets) {
    auto source = Assets::Load<Template>("fields/AllKinds");
    GameObject* first = Instantiate(source);
    GameObject* second = Instantiate(source);
    ASSERT_TRUE(first && second);
    auto* a1 = first->GetComponent<AllKinds>();
    auto* a2 = second->GetComponent<AllKinds>();
    EXPECT_EQ(a2->other.get(), Child(second, "A"));
    EXPECT_EQ(a2->twin.get(), Child(second, "B")->GetComponent<AllKinds>());
    EXPECT_EQ(a2->onFire.entries[0].target.get(), Child(second, "A")->GetComponent<TestCounter>());
    // Two instances of one template must not share objects, while the level asset checked next is
    // the same for both.
    EXPECT_NE(a1->other.get(), a2->other.get());
    EXPECT_EQ(a1->level.get(), a2->level.get());
    EXPECT_EQ(a1->level.get(), Assets::Load<TestLevel>("Levels/Level 3").get());
    EXPECT_EQ(SourceTemplate(second), source);
}

TEST_F(InstantiateTest, CreationCallbacksRunBeforeReturnAndStartWaitsForTheFrame) {
    GameObject* post = Instantiate(Assets::Load<Template>("nested/Post"));
    ASSERT_NE(post, nullptr);
    auto* probe = Child(post, "Light")->GetComponent<TestProbe>();
    EXPECT_TRUE(probe->peerAtAwake);  // the whole tree existed at Awake
    EXPECT_EQ(probe->peer.get(), post);
    // Only Awake and OnEnable have run when Instantiate returns. Start is missing from the log
    // until the first frame step below.
    EXPECT_EQ(TestProbe::Log(), (std::vector<std::string>{"light.Awake", "light.OnEnable"}));
    rt.Step(1.0 / 60);
    EXPECT_EQ(TestProbe::Log().back(), "light.Start");
}

TEST_F(InstantiateTest, PoseFormsAndParent) {
    auto source = Assets::Load<Template>("fields/AllKinds");
    GameObject* parent = GameObject::Create("Parent");
    // The raised parent makes local and world positions differ, so the two forms can be told
    // apart: the first keeps the template's pose as a local one, at (1, 2, 3) under the parent.
    parent->transform()->SetPosition(Vector3(0, 10, 0));
    GameObject* under = Instantiate(source, parent->transform());
    EXPECT_EQ(under->transform()->parent(), parent->transform());
    EXPECT_EQ(under->transform()->localPosition(), Vector3(1, 2, 3));
    // With a pose given, the position is in world space even though there is a parent. The copy
    // ends up at height 0 and not at 10, where a local position would put it.
    GameObject* placed =
        Instantiate(source, Vector3(5, 0, 7), Quaternion::Euler(0, 180, 0), parent->transform());
    EXPECT_EQ(placed->transform()->position(), Vector3(5, 0, 7));
    EXPECT_NEAR(placed->transform()->eulerAngles().y, 180.0f, 1e-3f);
}

TEST_F(InstantiateTest, CloneCarriesCurrentValuesAndRemapsOnlyInsideReferences) {
    GameObject* original = Instantiate(Assets::Load<Template>("fields/AllKinds"));
    GameObject* outside = GameObject::Create("Outside");
    auto* a = original->GetComponent<AllKinds>();
    // These edits set the live object apart from its template, so a clone that merely instantiated
    // the template again would fail the checks below.
    a->count = 41;
    a->hits = 5;
    // Both references led into the tree and now lead out of it. One is a plain field and the other
    // sits in a record within a list, so remapping has to treat nested references the same way.
    a->other = Ref<GameObject>(outside);
    a->points[0].marker = Ref<GameObject>(outside);
    int heard = 0;
    Subscription listener = a->onFire.AddListener([&] { ++heard; });
    original->transform()->SetPosition(Vector3(3, 4, 5));

    GameObject* copy = Instantiate(original);
    ASSERT_NE(copy, nullptr);
    auto* c = copy->GetComponent<AllKinds>();
    EXPECT_EQ(copy->name(), "Holder");
    EXPECT_EQ(c->count, 41);
    EXPECT_EQ(c->hits, 0);  // working state starts from the type's default
    EXPECT_EQ(c->other.get(), outside);
    EXPECT_EQ(c->points[0].marker.get(), outside);
    // This element was not edited, so it still gets remapped although its neighbour in the same
    // list does not.
    EXPECT_EQ(c->points[1].marker.get(), Child(copy, "B"));
    EXPECT_EQ(c->markers[1].get(), copy);
    EXPECT_EQ(c->otherTransform.get(), Child(copy, "B")->transform());
    EXPECT_EQ(c->twin.get(), Child(copy, "B")->GetComponent<AllKinds>());
    EXPECT_EQ(c->level.get(), a->level.get());
    EXPECT_EQ(c->onFire.entries[0].target.get(), Child(copy, "A")->GetComponent<TestCounter>());
    // The authored entry was copied and aimed at the copy's own counter, but the listener stays
    // with the original.
    EXPECT_EQ(c->onFire.listenerCount(), 0u);
    EXPECT_FALSE(Child(copy, "B")->activeSelf());
    EXPECT_FALSE(Child(copy, "B")->GetComponent<AllKinds>()->enabled());
    EXPECT_EQ(copy->transform()->position(), Vector3(3, 4, 5));
    // A clone of a live object reports the template that the original came from.
    EXPECT_EQ(SourceTemplate(copy), SourceTemplate(original));

    // Invoking the copy's list has to reach only the copy: its counter gets the call, while the
    // original's counter and listener hear nothing.
    c->onFire.Invoke();
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(Child(copy, "A")->GetComponent<TestCounter>()->calls, std::vector<std::string>{"Add 5"});
    EXPECT_TRUE(Child(original, "A")->GetComponent<TestCounter>()->calls.empty());
}

TEST_F(InstantiateTest, CloneOfAChildGoesBesideItAndTypedCloneReturnsTheCopysComponent) {
    GameObject* root = Instantiate(Assets::Load<Template>("fields/AllKinds"));
    GameObject* a = Child(root, "A");
    a->transform()->SetLocalPosition(Vector3(0, 1, 0));
    // Passing a component clones the whole object it sits on and returns the matching component of
    // the copy, so the caller needs no lookup.
    auto* counter = Instantiate(a->GetComponent<TestCounter>(), root->transform());
    ASSERT_NE(counter, nullptr);
    EXPECT_NE(counter, a->GetComponent<TestCounter>());
    EXPECT_EQ(counter->transform()->parent(), root->transform());
    // The copy keeps the child's edited local position, since no pose was given.
    EXPECT_EQ(counter->transform()->localPosition(), Vector3(0, 1, 0));
    // The tree had the children A and B, and the copy of A makes three.
    EXPECT_EQ(root->transform()->childCount(), 3);
}

TEST_F(InstantiateTest, MissingTemplateGivesNullAndALogLine) {
    LogCapture log;
    EXPECT_EQ(Instantiate(Assets::Load<Template>("nested/Nowhere")), nullptr);
    // The cast selects the overload for live objects, since a bare nullptr does not say which kind
    // of source is meant.
    EXPECT_EQ(Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
    EXPECT_TRUE(log.Contains("assets/nested/Nowhere.json: file not found"));
    // The missing file and the attempt to instantiate it are logged separately, so the log shows
    // both the cause and its effect.
    EXPECT_TRUE(log.Contains("Instantiate: the template is missing"));
}

}  // namespace
