// Loading every field kind from a template, saving the live copy and loading the saved text again.
#include <gtest/gtest.h>

#include <cmath>

#include "TestTypes.h"
#include "engine/assets/FieldJson.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateIO.h"
#include "engine/core/Layers.h"

using namespace engine;
using namespace assets_test;

namespace {
// Follows field values from JSON into live components and back. The first test instantiates
// "fields/AllKinds" and checks each kind of value, including references between objects of the
// tree. The next two save live trees as text, load that text as a new template and compare the
// instances, so a field that is read but not written shows up there. The last one skips templates
// and feeds single JSON values to a FieldReader, which puts its complaints into an AssetErrors
// list.
class FieldsTest : public AssetsTest {};

// The result of Find is used directly, so the name has to be that of an existing child. Inactive
// children are found too, as the tests do with "B".
GameObject* Child(GameObject* go, const char* name) {
    return go->transform()->Find(name)->gameObject();
}

TEST_F(FieldsTest, TemplateLoadsEveryFieldKind) {
    GameObject* root = Instantiate(Assets::Load<Template>("fields/AllKinds"));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "Holder");
    EXPECT_EQ(root->layer(), Layers::Find("Ridable"));
    EXPECT_EQ(root->tag(), "Player");
    EXPECT_EQ(root->transform()->localPosition(), Vector3(1, 2, 3));
    // The angle has been through a rotation and back, which costs some precision, so it is
    // compared with a tolerance.
    EXPECT_NEAR(root->transform()->localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(root->transform()->localScale(), Vector3(2, 2, 2));

    auto* a = root->GetComponent<AllKinds>();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->flag);
    EXPECT_EQ(a->count, -12);
    // This is the largest 32-bit unsigned value, with every bit set. It would not survive a detour
    // through a signed int or a float.
    EXPECT_EQ(a->mask, 4294967295u);
    EXPECT_EQ(a->precise, 0.125);
    // JSON has no number for infinity; ValueConversions shows the string form that the reader
    // accepts.
    EXPECT_TRUE(std::isinf(a->speed) && a->speed > 0);
    EXPECT_EQ(a->label, "rail \"one\"");
    EXPECT_EQ(a->kind, TestKind::Gamma);
    EXPECT_EQ(a->v2, Vector2(1, 2));
    EXPECT_EQ(a->v4.w, 4.0f);
    Vector3 e = a->rot.eulerAngles();
    EXPECT_NEAR(e.x, 30.0f, 1e-3f);
    EXPECT_NEAR(e.y, 45.0f, 1e-3f);
    EXPECT_NEAR(e.z, 60.0f, 1e-3f);
    // Colour channels are fractions from 0 to 1, so a byte value of 128 becomes 128 / 255, about
    // 0.502.
    EXPECT_NEAR(a->color.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(a->color.a, 64.0f / 255.0f, 1e-6f);
    EXPECT_EQ(a->curve.postWrapMode, WrapMode::Loop);
    // In Loop mode a time past the last key wraps round, so 1.5 has to give the same value as 0.5.
    EXPECT_NEAR(a->curve.Evaluate(1.5f), a->curve.Evaluate(0.5f), 1e-6f);
    EXPECT_EQ(a->gradient.mode, GradientMode::Fixed);
    EXPECT_NEAR(a->gradient.Evaluate(1.0f).a, 0.5f, 1e-6f);
    EXPECT_EQ(a->size.mode, MinMaxCurveMode::TwoConstants);
    EXPECT_EQ(a->size.Evaluate(0, 1), 1.5f);
    EXPECT_EQ(a->tint.Evaluate(0, 1).a, 0.5f);
    EXPECT_EQ(a->ids, (std::vector<int>{3, 1, 2}));
    ASSERT_EQ(a->grid.size(), 3u);
    // Rows may differ in length: this one holds a single number.
    EXPECT_EQ(a->grid[2], std::vector<float>{3.5f});
    ASSERT_EQ(a->points.size(), 2u);
    EXPECT_EQ(a->points[0].weight, 1.0f);  // missing member keeps the record's default
    EXPECT_EQ(a->points[1].weight, 0.25f);
    EXPECT_EQ(a->single.index, 9);

    GameObject* childA = Child(root, "A");
    GameObject* childB = Child(root, "B");
    EXPECT_EQ(a->points[0].marker.get(), childA);
    EXPECT_EQ(a->points[1].marker.get(), childB);
    EXPECT_EQ(a->other.get(), childA);
    EXPECT_EQ(a->otherTransform.get(), childB->transform());
    EXPECT_EQ(a->twin.get(), childB->GetComponent<AllKinds>());
    ASSERT_EQ(a->markers.size(), 3u);
    EXPECT_EQ(a->markers[0].get(), childA);
    // A reference may point at the root of its own tree as well as at a child.
    EXPECT_EQ(a->markers[1].get(), root);
    // An empty reference keeps its place in the list, so the size is still 3 and later elements
    // would not move up.
    EXPECT_FALSE(a->markers[2]);
    ASSERT_NE(a->level, nullptr);
    EXPECT_EQ(a->level->title, "Third");
    ASSERT_NE(a->spawn, nullptr);
    // The field holds the template asset itself, not an instance of it.
    EXPECT_EQ(a->spawn->resourcePath(), "nested/Post");
    ASSERT_EQ(a->onFire.entries.size(), 1u);
    EXPECT_EQ(a->onFire.entries[0].target.get(), childA->GetComponent<TestCounter>());

    // The object's active state and the component's enabled state are separate and both are off
    // here, yet the component's fields are still filled in.
    EXPECT_FALSE(childB->activeSelf());
    EXPECT_FALSE(childB->GetComponent<AllKinds>()->enabled());
    EXPECT_EQ(childB->GetComponent<AllKinds>()->count, 2);
}

TEST_F(FieldsTest, SavedTreeLoadsBackWithTheSameValues) {
    GameObject* root = Instantiate(Assets::Load<Template>("fields/AllKinds"));
    ASSERT_NE(root, nullptr);
    auto* a = root->GetComponent<AllKinds>();
    // Live edits must be what gets saved, not the file's values.
    a->count = 99;
    // This becomes points[2] and refers to the root, which gives the check at the end a reference
    // that exists only in the live tree.
    a->points.push_back({7, 0.5f, Ref<GameObject>(root)});
    a->curve.AddKey(0.5f, 4.0f);

    // The text stays in memory: nothing is written to disk, and the path is just a name passed
    // along with the text.
    std::string text = SaveTemplateText(root);
    auto reloaded = LoadTemplateFromText(text, "assets/saved.json");
    ASSERT_NE(reloaded, nullptr) << text;
    GameObject* copy = Instantiate(reloaded);
    ASSERT_NE(copy, nullptr);

    // The two trees hold references to different objects and still have to give equal snapshots,
    // so this does not show where the references lead. The last checks of the test do.
    EXPECT_EQ(Snapshot(*copy->GetComponent<AllKinds>()), Snapshot(*a));
    GameObject* b = Child(root, "B");
    GameObject* copyB = Child(copy, "B");
    EXPECT_EQ(Snapshot(*copyB->GetComponent<AllKinds>()), Snapshot(*b->GetComponent<AllKinds>()));
    EXPECT_FALSE(copyB->activeSelf());
    EXPECT_FALSE(copyB->GetComponent<AllKinds>()->enabled());
    EXPECT_EQ(copy->layer(), root->layer());
    EXPECT_EQ(copy->tag(), "Player");
    EXPECT_EQ(copy->transform()->localPosition(), root->transform()->localPosition());
    // References point into the new copy, not into the tree that was saved.
    EXPECT_EQ(copy->GetComponent<AllKinds>()->points[2].marker.get(), copy);
    EXPECT_EQ(copy->GetComponent<AllKinds>()->twin.get(), copyB->GetComponent<AllKinds>());
}

TEST_F(FieldsTest, TransformTypesAndRepeatedComponentsSurviveCopies) {
    GameObject* panel = Instantiate(Assets::Load<Template>("fields/Panel"));
    ASSERT_NE(panel, nullptr);
    // The same panel is obtained in three ways, loaded from the file, cloned from the live object
    // and saved then reloaded, and the loop holds all three to the same values.
    GameObject* clone = Instantiate(panel);
    GameObject* reloaded = Instantiate(LoadTemplateFromText(SaveTemplateText(panel), "assets/saved.json"));
    ASSERT_NE(reloaded, nullptr);
    for (GameObject* go : {panel, clone, reloaded}) {
        // The object has its own transform type. If a copy fell back to the plain Transform, the
        // cast would give null and the anchor would be lost.
        auto* rect = dynamic_cast<TestRectTransform*>(go->transform());
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(rect->anchor, Vector2(0.5f, 1.0f));
        auto rails = go->GetComponents<TestRail>();
        ASSERT_EQ(rails.size(), 2u);
        EXPECT_EQ(rails[0]->maxSpeed, 1.0f);
        EXPECT_EQ(rails[1]->maxSpeed, 2.0f);
        // With two components of one type on the object, a reference has to keep which of them it
        // means. It must also lead to the rail on this very object, not to the one on the panel it
        // was copied from.
        EXPECT_EQ(rails[1]->next.get(), rails[0]);
    }
    EXPECT_EQ(panel->transform()->localPosition(), Vector3(1, 0, 0));
}

// Conversions that files rely on, one value at a time.
TEST_F(FieldsTest, ValueConversions) {
    float f = 0;
    int i = 0;
    TestKind k = TestKind::Alpha;
    Color c;
    MinMaxCurve m;
    uint8_t small = 0;
    AssetErrors errors("assets/x.json");
    FieldReader reader(errors);
    // The field type comes from the variable passed in: decltype(field) is a reference, so the
    // reference is stripped before the type is looked up. This lets one helper serve float, enum,
    // colour and the rest.
    auto read = [&](const char* text, auto& field) {
        return reader.ReadValue(Json::parse(text), &field,
                                FieldTypeOf<std::remove_reference_t<decltype(field)>>(), "/f", "/f");
    };
    EXPECT_TRUE(read("\"-Infinity\"", f) && std::isinf(f) && f < 0);
    // A number written with a decimal point is fine for an int as long as it is whole; 3.5 is
    // refused below.
    EXPECT_TRUE(read("3.0", i) && i == 3);
    // A number stands for the enum's value, not its position: Gamma is the third name but has the
    // value 7.
    EXPECT_TRUE(read("7", k) && k == TestKind::Gamma);
    // With three channels given, alpha becomes 1, so the colour is opaque.
    EXPECT_TRUE(read("[1, 0, 0]", c) && c == Color(1, 0, 0, 1));
    EXPECT_TRUE(read("2.5", m) && m.mode == MinMaxCurveMode::Constant && m.constant == 2.5f);
    // The form of the JSON picks the mode: one number makes a constant, and a pair makes two
    // constants with the second as the upper one.
    EXPECT_TRUE(read("[1, 2]", m) && m.mode == MinMaxCurveMode::TwoConstants && m.constantMax == 2.0f);
    // The list has to be empty at this point, so that the three lines expected at the end come
    // only from the reads that fail.
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(read("3.5", i));
    // An 8-bit field ends at 255. Storing 256 unchecked would wrap to 0, so it is reported as out
    // of range.
    EXPECT_FALSE(read("256", small));
    EXPECT_FALSE(read("\"Delta\"", k));
    EXPECT_EQ(errors.lines(), (std::vector<std::string>{
                                  "assets/x.json: /f: expected a whole number, got 3.5",
                                  "assets/x.json: /f: number 256 is out of range for unsigned char",
                                  "assets/x.json: /f: expected one of Alpha, Beta, Gamma, got \"Delta\"",
                              }));
}

}  // namespace
