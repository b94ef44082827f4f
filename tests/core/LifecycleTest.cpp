// The order of lifecycle callbacks across frames: creation, enabling, first frame, updates,
// disabling and destruction, including objects built during a frame and destroyed from callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {
std::vector<std::string> g_log;
std::string g_nextTag = "?";

class Recorder : public ComponentT<Recorder> {
public:
    std::string tag = g_nextTag;
    std::function<void(Recorder&)> onUpdate;
    void Awake() override { g_log.push_back(tag + ".Awake"); }
    void OnEnable() override { g_log.push_back(tag + ".OnEnable"); }
    void Start() override { g_log.push_back(tag + ".Start"); }
    void FixedUpdate() override { g_log.push_back(tag + ".FixedUpdate"); }
    void Update() override {
        g_log.push_back(tag + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { g_log.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(tag + ".OnDestroy"); }
};

// Updates only: the loop must not call what a type does not override.
class UpdatesOnly : public ComponentT<UpdatesOnly> {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

Recorder* AddRecorder(GameObject* go, const std::string& tag) {
    g_nextTag = tag;
    return go->AddComponent<Recorder>();
}

// Builds a small tree the way the template loader does: no callbacks until the tree is whole.
GameObject* BuildTree(const std::string& prefix, Transform* parent = nullptr) {
    ConstructionScope scope;
    GameObject* root = GameObject::Create(prefix, parent);
    scope.SetRoot(root);
    auto* r = root->AddComponent<Recorder>();
    r->tag = prefix;
    GameObject* child = GameObject::Create(prefix + "/child", root->transform());
    auto* rc = child->AddComponent<Recorder>();
    rc->tag = prefix + "/child";
    return root;
}

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        rt.timeState().fixedDeltaTime = 0.02;
    }
    std::vector<std::string> Take() {
        auto out = g_log;
        g_log.clear();
        return out;
    }
    Runtime rt;
};
}  // namespace

TEST_F(Lifecycle, CallbackSequenceAcrossFrames) {
    GameObject* a = GameObject::Create("a");
    Recorder* ra = AddRecorder(a, "a");
    // Disabled before its first frame: no Start until it is enabled again.
    Recorder* rb = AddRecorder(a, "b");
    rb->SetEnabled(false);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "b.OnDisable"}));

    // Frame 1 (1/60 s < one 0.02 s step): Start, then updates; no physics step yet.
    ra->onUpdate = [](Recorder& self) {
        // A tree built during Update: its callbacks run inside the construction, its first frame
        // is the next one.
        if (self.tag == "a") {
            BuildTree("t");
            self.onUpdate = nullptr;
        }
    };
    rt.Step(1.0 / 60.0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "a.Update", "t.Awake", "t.OnEnable",
                                                "t/child.Awake", "t/child.OnEnable", "a.LateUpdate"}));

    // Frame 2 (t = 2/60 = 0.0333): one physics step; the new tree starts first.
    rb->SetEnabled(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"b.OnEnable"}));
    rt.Step(1.0 / 60.0);
    // Phases visit components in creation order: a, b, then the tree.
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"t.Start", "t/child.Start", "b.Start", "a.FixedUpdate",
                                        "b.FixedUpdate", "t.FixedUpdate", "t/child.FixedUpdate", "a.Update",
                                        "b.Update", "t.Update", "t/child.Update", "a.LateUpdate",
                                        "b.LateUpdate", "t.LateUpdate", "t/child.LateUpdate"}));

    // Destroy is deferred to the end of the frame: the object still updates in this frame; its
    // subtree gets every OnDisable, then every OnDestroy.
    GameObject* t = rt.activeScene()->GetRootGameObjects()[1];
    ASSERT_EQ(t->name(), "t");
    Ref<GameObject> tref(t);
    Destroy(t);
    EXPECT_TRUE(tref);
    rt.timeState().fixedDeltaTime = 1.0;  // no physics step in the next frames
    rt.Step(1.0 / 60.0);
    EXPECT_FALSE(tref);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"a.Update", "b.Update", "t.Update", "t/child.Update", "a.LateUpdate",
                                        "b.LateUpdate", "t.LateUpdate", "t/child.LateUpdate", "t.OnDisable",
                                        "t/child.OnDisable", "t.OnDestroy", "t/child.OnDestroy"}));

    // Deactivation: OnDisable; reactivation: OnEnable but no second Awake or Start.
    a->SetActive(false);
    rt.Step(1.0 / 60.0);
    a->SetActive(true);
    rt.Step(1.0 / 60.0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnDisable", "b.OnDisable", "a.OnEnable", "b.OnEnable",
                                                "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectsAwakeOnFirstActivation) {
    rt.timeState().fixedDeltaTime = 1.0;
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", parent->transform());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    AddRecorder(child, "c");
    rt.Step(1.0 / 60.0);
    EXPECT_TRUE(Take().empty());
    parent->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    rt.Step(1.0 / 60.0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyImmediateDuringCreationSkipsFirstFrame) {
    // A component that removes its own object while being created (a second instance of a
    // single manager does this).
    class SelfRemover : public ComponentT<SelfRemover> {
    public:
        void Awake() override {
            g_log.push_back("SelfRemover.Awake");
            DestroyImmediate(gameObject());
        }
        void Start() override { g_log.push_back("SelfRemover.Start"); }
        void OnDestroy() override { g_log.push_back("SelfRemover.OnDestroy"); }
    };
    GameObject* go = GameObject::Create("dup");
    Ref<GameObject> ref(go);
    go->AddComponent<SelfRemover>();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(rt.activeScene()->GetRootGameObjects().empty());
    rt.Run(3);
    EXPECT_EQ(Take(), (std::vector<std::string>{"SelfRemover.Awake", "SelfRemover.OnDestroy"}));
}

TEST_F(Lifecycle, ComponentRemovedAtRunTime) {
    rt.timeState().fixedDeltaTime = 1.0;
    GameObject* go = GameObject::Create("x");
    Recorder* r = AddRecorder(go, "r");
    Ref<Recorder> ref(r);
    rt.Step(1.0 / 60.0);
    Take();
    Destroy(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), r);  // still there until the frame ends
    rt.Step(1.0 / 60.0);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(Lifecycle, DelayedDestroyUsesScaledTime) {
    GameObject* go = GameObject::Create("x");
    Ref<GameObject> ref(go);
    Destroy(go, 0.5f);
    rt.Run(29);  // 0.483 s
    EXPECT_TRUE(ref);
    rt.timeState().timeScale = 0.0;
    rt.Run(100);
    EXPECT_TRUE(ref);
    rt.timeState().timeScale = 1.0;
    rt.Run(1);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, LoopVisitsOnlyWhatATypeOverrides) {
    GameObject* go = GameObject::Create("x");
    auto* u = go->AddComponent<UpdatesOnly>();
    EXPECT_EQ(u->CallbackMask(), static_cast<unsigned>(kCallbackUpdate));
    EXPECT_EQ(AddRecorder(go, "r")->CallbackMask(),
              static_cast<unsigned>(kCallbackUpdate | kCallbackFixedUpdate | kCallbackLateUpdate));
    rt.Run(3);
    EXPECT_EQ(u->updates, 3);
    EXPECT_STREQ(u->TypeName(), "UpdatesOnly");
}

namespace {
class Early : public ComponentT<Early> {
public:
    static constexpr int kExecutionOrder = -10;
    void LateUpdate() override { g_log.push_back("early"); }
};
class Plain : public ComponentT<Plain> {
public:
    void LateUpdate() override { g_log.push_back("plain"); }
};
}  // namespace

TEST_F(Lifecycle, LateUpdateHonoursExecutionOrder) {
    GameObject::Create("a")->AddComponent<Plain>();
    GameObject::Create("b")->AddComponent<Early>();
    rt.Step(1.0 / 60.0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"early", "plain"}));
}
