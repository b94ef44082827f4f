/*
 * Registers the test components, data assets, callable actions and file kinds so that asset files
 * can refer to them, and turns a component's fields into JSON for comparison. The file kinds are
 * registered while a namespace constant is initialised, so no test has to call anything first.
 */
#include "TestTypes.h"

#include <fstream>

#include "engine/assets/ActionRegistry.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldJson.h"

namespace assets_test {

REGISTER_COMPONENT(AllKinds);
REGISTER_COMPONENT(TestRectTransform);
REGISTER_COMPONENT(TestCounter);
REGISTER_COMPONENT(TestSwitch);
REGISTER_COMPONENT(TestRail);
REGISTER_COMPONENT(TestHolder);
REGISTER_COMPONENT(TestProbe);
REGISTER_DATA_ASSET(TestLevel);
REGISTER_DATA_ASSET(TestProgressData);
REGISTER_DATA_ASSET(TestRewardData);

// Between them these methods take an int, a float, a bool, a string, nothing, an object, an asset
// and an enum, so action lists are tried with each of these argument kinds.
REGISTER_ACTION(TestCounter, "Add", &TestCounter::Add);
REGISTER_ACTION(TestCounter, "Scale", &TestCounter::Scale);
REGISTER_ACTION(TestCounter, "Toggle", &TestCounter::Toggle);
REGISTER_ACTION(TestCounter, "SetLabel", &TestCounter::SetLabel);
REGISTER_ACTION(TestCounter, "Reset", &TestCounter::Reset);
REGISTER_ACTION(TestCounter, "Link", &TestCounter::Link);
REGISTER_ACTION(TestCounter, "UseLevel", &TestCounter::UseLevel);
REGISTER_ACTION(TestCounter, "SetKind", &TestCounter::SetKind);

// Module-owned file kinds: one read by its own code only, one with a check for the content check.
[[maybe_unused]] const bool kKinds =
    Assets::RegisterFileKind("locale") &&
    Assets::RegisterFileKind("cohort",
                             [](const AssetSource& source, AssetErrors& errors) {
                                 // The loop goes on after a bad value, so every switch that isn't
                                 // a boolean gets its own error with its own path.
                                 for (auto& [name, value] : (*source.json)["switches"].items())
                                     if (!value.is_boolean())
                                         errors.Add("/switches/" + name,
                                                    "expected true or false, got " + DescribeJson(value));
                             }) &&
    Assets::RegisterLoader<TestBlob>("blob", {".blob"}, [](const AssetSource& source, AssetErrors&) {
        std::ifstream in(source.file);
        auto blob = std::make_shared<TestBlob>();
        // Only the first line of the file becomes the text.
        std::getline(in, blob->text);
        return blob;
    });

Json Snapshot(Component& c) {
    FieldWriter writer;
    // References are written as names because a copy points at different objects than its
    // original: comparing pointers would always differ, names show whether the copy refers to the
    // matching object.
    writer.writeRef = [](Object* target, const FieldType*) -> Json {
        if (auto* comp = dynamic_cast<Component*>(target))
            return comp->gameObject()->name() + ":" + comp->TypeName();
        return target->name();
    };
    return writer.WriteFields([&](FieldVisitor& v) { c.VisitFields(v); });
}

}  // namespace assets_test
