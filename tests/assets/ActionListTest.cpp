// Authored action lists: entries called in order with their constant arguments, run-time
// listeners beside them.
#include <gtest/gtest.h>

#include "TestTypes.h"
#include "engine/assets/Instantiate.h"

using namespace engine;
using namespace assets_test;

namespace {
// Fires the onPress list of the "actions/Panel" template and reads the effects from its children:
// the calls the Counter recorded and whether the Door is still active. Invoke works through the
// authored entries first and then the listeners added at run time. The last test uses a list that
// has listeners only and passes them an argument.
class ActionListTest : public AssetsTest {};

TEST_F(ActionListTest, EntriesRunInOrderWithTheirArguments) {
    GameObject* panel = Instantiate(Assets::Load<Template>("actions/Panel"));
    ASSERT_NE(panel, nullptr);
    auto* counter = panel->transform()->Find("Counter")->GetComponent<TestCounter>();
    GameObject* door = panel->transform()->Find("Door")->gameObject();
    panel->GetComponent<TestSwitch>()->onPress.Invoke();
    EXPECT_EQ(counter->calls,
              (std::vector<std::string>{"Add 2", "Scale 3.000000", "Toggle true", "SetLabel go", "Reset",
                                        "Link Door", "UseLevel Fourth", "SetKind 1"}));
    // The door is a second target beside the counter, and it goes inactive even when the counter
    // is gone, as DestroyedTargetsAreSkipped shows.
    EXPECT_FALSE(door->activeSelf());
}

TEST_F(ActionListTest, ListenersRunAfterTheEntriesAndLeaveWhenRemoved) {
    GameObject* panel = Instantiate(Assets::Load<Template>("actions/Panel"));
    auto& list = panel->GetComponent<TestSwitch>()->onPress;
    auto* counter = panel->transform()->Find("Counter")->GetComponent<TestCounter>();
    std::vector<std::string> order;
    // The listener notes how many calls the counter had when it ran, so "first:8" proves that all
    // eight counter entries came before it.
    Subscription first =
        list.AddListener([&] { order.push_back("first:" + std::to_string(counter->calls.size())); });
    // Only the address of owner matters: it is the key that RemoveListener later uses to find the
    // listener.
    int owner = 0;
    list.AddListener(&owner, [&] { order.push_back("owned"); });
    list.Invoke();
    EXPECT_EQ(order, (std::vector<std::string>{"first:8", "owned"}));

    first.Unsubscribe();
    list.RemoveListener(&owner);
    order.clear();
    list.Invoke();
    EXPECT_TRUE(order.empty());
    // Removing listeners leaves the entries alone, so the second Invoke adds another eight calls:
    // 8 + 8 = 16.
    EXPECT_EQ(counter->calls.size(), 16u);
}

TEST_F(ActionListTest, DestroyedTargetsAreSkipped) {
    GameObject* panel = Instantiate(Assets::Load<Template>("actions/Panel"));
    GameObject* door = panel->transform()->Find("Door")->gameObject();
    Destroy(panel->transform()->Find("Counter")->gameObject());
    // A frame passes here so that the list is invoked after the destruction has taken effect.
    rt.Step(1.0 / 60);
    LogCapture log;
    panel->GetComponent<TestSwitch>()->onPress.Invoke();
    EXPECT_FALSE(door->activeSelf());
    EXPECT_TRUE(log.Errors().empty());
}

// A list built in code (a button's click list) works without a file.
TEST_F(ActionListTest, ListWithOnlyListenersTakesArguments) {
    ActionListT<int> list;
    int sum = 0;
    Subscription s = list.AddListener([&](int n) { sum += n; });
    list.Invoke(4);
    list.Invoke(5);
    EXPECT_EQ(sum, 9);
}

}  // namespace
