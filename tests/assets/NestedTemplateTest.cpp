// Templates placing templates, with overrides at the placed root and deeper down.
#include <gtest/gtest.h>

#include "TestTypes.h"
#include "engine/assets/Instantiate.h"

using namespace engine;
using namespace assets_test;

namespace {
class NestedTemplateTest : public AssetsTest {};

GameObject* Find(GameObject* go, const char* path) {
    Transform* t = go->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

TEST_F(NestedTemplateTest, PlacementsTakeTheirOverrides) {
    GameObject* street = Instantiate(Assets::Load<Template>("nested/Street"));
    ASSERT_NE(street, nullptr);
    GameObject* postA = Find(street, "Post A");
    GameObject* postB = Find(street, "Post B");
    ASSERT_TRUE(postA && postB);
    EXPECT_EQ(postA->transform()->localPosition(), Vector3(0, 0, 10));
    EXPECT_EQ(postA->GetComponent<TestRail>()->maxSpeed, 3.0f);
    EXPECT_EQ(postB->GetComponent<TestRail>()->maxSpeed, 2.0f);

    GameObject* lightA = Find(postA, "Light");
    GameObject* lightB = Find(postB, "Light");
    EXPECT_FALSE(lightA->activeSelf());
    EXPECT_EQ(lightA->GetComponent<TestRail>()->maxSpeed, 7.0f);
    EXPECT_TRUE(lightB->activeSelf());
    EXPECT_EQ(lightB->GetComponent<TestRail>()->maxSpeed, 5.0f);
    // The placed template's own references stay inside each placement, unless overridden.
    EXPECT_EQ(postA->GetComponent<TestRail>()->next.get(), lightA->GetComponent<TestRail>());
    EXPECT_FALSE(postB->GetComponent<TestRail>()->next);
    EXPECT_EQ(lightB->GetComponent<TestProbe>()->peer.get(), postB);
    // An override refers to the outer file's objects.
    EXPECT_EQ(lightA->GetComponent<TestRail>()->next.get(), Find(street, "Sensor")->GetComponent<TestRail>());
    EXPECT_FALSE(lightB->GetComponent<TestRail>()->next);
    // Added children come after the placed template's own.
    ASSERT_EQ(postB->transform()->childCount(), 2);
    EXPECT_EQ(postB->transform()->GetChild(1)->gameObject()->name(), "Sign");
    // The outer file reaches into a placement by path.
    EXPECT_EQ(Find(street, "Sensor")->GetComponent<TestRail>()->next.get(), lightA->GetComponent<TestRail>());
}

TEST_F(NestedTemplateTest, TemplateBuiltOnAnotherKeepsEverythingElse) {
    GameObject* tall = Instantiate(Assets::Load<Template>("nested/TallPost"));
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(tall->name(), "Tall Post");
    EXPECT_EQ(tall->GetComponent<TestRail>()->maxSpeed, 9.0f);
    GameObject* light = Find(tall, "Light");
    EXPECT_EQ(tall->GetComponent<TestRail>()->next.get(), light->GetComponent<TestRail>());
    EXPECT_EQ(light->GetComponent<TestRail>()->maxSpeed, 5.0f);
}

}  // namespace
