// Events and handles: subscription order, removal during a raise, owner-keyed removal, and
// references that read as empty once their target is destroyed.
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

using namespace engine;

// Each test takes one small core facility through its edge cases. The event test raises a single
// Event four times and carries subscriptions over, so each expected list depends on the steps
// before it. The reference test needs a Runtime because the destruction it asks for is carried out
// by stepping a frame, and the random test reseeds a shared generator to replay it.
TEST(EventTest, OrderRemovalAndOwners) {
    Event<int> e;
    std::vector<std::string> calls;
    // Declared before first so that its handler can capture it; it stays empty until the
    // assignment below.
    Subscription second;
    Subscription first = e.Subscribe([&](int v) {
        calls.push_back("first" + std::to_string(v));
        second.Unsubscribe();  // removing a later handler during the raise: it is not called
    });
    second = e.Subscribe([&](int v) { calls.push_back("second" + std::to_string(v)); });
    int owner = 0;
    e.Add(&owner, [&](int) { calls.push_back("owned-a"); });
    e.Add(&owner, [&](int) { calls.push_back("owned-b"); });
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "owned-a", "owned-b"}));

    calls.clear();
    // One call takes one registration, though both share the key: owned-b goes and owned-a stays.
    e.RemoveLast(&owner);  // the most recent registration goes
    {
        Subscription scoped = e.Subscribe([&](int) { calls.push_back("scoped"); });
    }  // RAII removal
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first2", "owned-a"}));

    calls.clear();
    // Kept outside the handler, since a Subscription local to it would remove the new handler on
    // return.
    Subscription late;
    Subscription adder = e.Subscribe([&](int) {
        if (!late.active()) late = e.Subscribe([&](int) { calls.push_back("late"); });
    });
    e.Invoke(3);  // a handler added during a raise waits for the next one
    EXPECT_EQ(calls, (std::vector<std::string>{"first3", "owned-a"}));
    e.Invoke(4);
    EXPECT_EQ(calls.back(), "late");
}

TEST(EventTest, SubscriptionOutlivesEvent) {
    Subscription s;
    {
        Event<> e;
        s = e.Subscribe([] {});
    }
    s.Unsubscribe();  // must not touch the dead event
    EXPECT_FALSE(s.active());
}

TEST(RefTest, EmptyAfterDestructionAndSafeForInterfaces) {
    Runtime rt;
    struct Killable {
        virtual ~Killable() = default;
        virtual int resistance() const = 0;
    };
    struct Box : ComponentT<Box>, Killable {
        int resistance() const override { return 3; }
    };
    GameObject* go = GameObject::Create("box");
    Box* box = go->AddComponent<Box>();
    Ref<Killable> killable(go->GetComponent<Killable>());
    Ref<GameObject> object(go);
    ASSERT_TRUE(killable);
    EXPECT_EQ(killable->resistance(), 3);
    // Killable is a second base of Box, so the raw addresses can differ; the comparison must still
    // see one object.
    EXPECT_TRUE(killable == Ref<Box>(box));
    Destroy(go);
    rt.Step(1.0 / 60.0);
    EXPECT_FALSE(killable);
    EXPECT_FALSE(object);
    // Both kinds of empty reference read as false; destroyed() tells a lost target from one never
    // set.
    EXPECT_TRUE(object.destroyed());
    EXPECT_FALSE(Ref<GameObject>().destroyed());
}

TEST(LogTest, CaptureSeesExactLines) {
    LogCapture capture;
    Log::Error("Index ", 3, " out of range [0, ", 2.5f, "]");
    Log::Info("ok ", true);
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.Errors(), std::vector<std::string>{"Index 3 out of range [0, 2.5]"});
    EXPECT_EQ(capture.lines()[1].text, "ok True");
}

TEST(RandomTest, SeedRepeatsAndRangesHoldTheirBounds) {
    Random::InitState(42);
    std::vector<float> first;
    for (int i = 0; i < 8; ++i)
        first.push_back(Random::Range(0.0f, 10.0f));
    Random::InitState(42);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Random::Range(0.0f, 10.0f), first[i]);
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 3000; ++i) {
        int v = Random::Range(0, 3);
        // Asserted before v is used as an index: the integer upper bound is exclusive, and 3 would
        // write past counts.
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        ++counts[v];
    }
    // 3000 draws over three values average 1000 each; 800 leaves wide room for chance.
    for (int c : counts)
        EXPECT_GT(c, 800);
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 200; ++i) {
        Vector3 e = Random::eulerAngles();
        EXPECT_GE(e.x, 0.0f);
        EXPECT_LT(e.y, 360.0f);
        EXPECT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
    }
}
