// A small scene across several frames with every kind of lifecycle event at once: a template
// instantiated during a frame, a component authored as disabled (no first frame until enabled),
// a destroy requested from a tween's completion callback, and a routine waiting on real time while
// the time scale is 0. The whole sequence of callbacks is compared.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {
std::vector<std::string> g_events;

void Note(const std::string& what) {
    g_events.push_back("f" + std::to_string(Time::frameCount()) + " " + what);
}

class Probe : public ComponentT<Probe> {
public:
    std::string tag;
    template <class V>
    void Fields(V& v) {
        v("tag", tag);
    }
    void Awake() override { Note(tag + ".Awake"); }
    void OnEnable() override { Note(tag + ".OnEnable"); }
    void Start() override { Note(tag + ".Start"); }
    void Update() override { Note(tag + ".Update"); }
    void OnDisable() override { Note(tag + ".OnDisable"); }
    void OnDestroy() override { Note(tag + ".OnDestroy"); }
};
REGISTER_COMPONENT(Probe);

// Drives the scenario from its own Update.
class Director : public ComponentT<Director> {
public:
    std::shared_ptr<Template> probeTemplate;
    Ref<GameObject> spawned;
    float tweened = 0.0f;

    static Routine WaitRealTime(Director* self) {
        co_await WaitForSecondsRealtime(0.05f);
        Note("real-time wait over at time scale " + std::to_string(static_cast<int>(Time::timeScale())));
        Time::SetTimeScale(1.0f);
        (void)self;
    }

    void Update() override {
        if (Time::frameCount() == 1) {
            spawned = Instantiate(probeTemplate);
            Note("instantiated");
            Time::SetTimeScale(0.0f);
            StartRoutine(WaitRealTime(this));
            // A scaled tween: frozen until the time scale returns; its completion destroys the copy.
            To([this] { return tweened; }, [this](float v) { tweened = v; }, 1.0f, 0.04f).OnComplete([this] {
                Note("tween complete");
                Destroy(spawned.get());
            });
        }
    }
};

class LifecycleScene : public ::testing::Test {
protected:
    void SetUp() override {
        g_events.clear();
        dir = std::filesystem::temp_directory_path() / ("knife-lifecycle-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "probe.json") << R"({"kind": "template", "name": "probe",
            "components": {"Probe": {"tag": "t"}},
            "children": [{"name": "child", "components": {"Probe": {"tag": "c", "enabled": false}}}]})";
        Assets::SetRoot(dir.string());
        rt.timeState().fixedDeltaTime = 1.0;  // no physics in this scene
    }
    void TearDown() override {
        Assets::ClearCache();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    Runtime rt;
};
}  // namespace

TEST_F(LifecycleScene, EveryCallbackInOrder) {
    auto* director = GameObject::Create("director")->AddComponent<Director>();
    director->probeTemplate = Assets::Load<Template>("probe");
    ASSERT_TRUE(director->probeTemplate);
    for (int i = 0; i < 10; ++i)
        rt.Step(1.0 / 60.0);

    const std::vector<std::string> expected = {
        // Frame 1: the copy is created inside Update: Awake and OnEnable at once (the disabled
        // child gets Awake only), no Start until the next frame. Time stops.
        "f1 t.Awake", "f1 t.OnEnable", "f1 c.Awake", "f1 instantiated",
        // Frames 2-3: first frame of the copy even at time scale 0; Update runs with dt 0; the
        // disabled child never starts.
        "f2 t.Start", "f2 t.Update", "f3 t.Update",
        // Frame 4: 0.05 s of real time since frame 1 (3 frames of 1/60 s) resumes the routine.
        "f4 t.Update", "f4 real-time wait over at time scale 0",
        // Frames 5-7: the 0.04 s scaled tween runs (its first update in frame 5 counts from
        // frame 4's time), completes in frame 7 and asks for the copy's destruction, which
        // happens at the end of that frame: every OnDisable (only the enabled one), then every
        // OnDestroy.
        "f5 t.Update", "f6 t.Update", "f7 t.Update", "f7 tween complete", "f7 t.OnDisable", "f7 t.OnDestroy",
        "f7 c.OnDestroy"};
    EXPECT_EQ(g_events, expected);
    EXPECT_FALSE(director->spawned);
    EXPECT_FLOAT_EQ(director->tweened, 1.0f);
}
