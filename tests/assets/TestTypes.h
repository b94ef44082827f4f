#pragma once
// Component and data-asset types the asset tests load from tests/assets/data, and a fixture that
// points the asset root there.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ActionList.h"
#include "engine/assets/Assets.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace assets_test {
using namespace engine;

enum class TestKind { Alpha, Beta, Gamma = 7 };
KNIFE_ENUM_NAMES(TestKind, Alpha, Beta, Gamma)

struct TestPoint {
    int index = 0;
    float weight = 1.0f;
    Ref<GameObject> marker;
    template <class V>
    void Fields(V& v) {
        v("index", index);
        v("weight", weight);
        v("marker", marker);
    }
};

class TestLevel : public DataAssetT<TestLevel> {
public:
    int number = 0;
    std::string title;
    std::vector<std::string> sections;
    std::shared_ptr<TestLevel> next;
    template <class V>
    void Fields(V& v) {
        v("number", number);
        v("title", title);
        v("sections", sections);
        v("next", next);
    }
};

class TestProgressData : public DataAssetT<TestProgressData> {
public:
    int ProgressMax = 1;
    template <class V>
    void Fields(V& v) {
        v("ProgressMax", ProgressMax);
    }
};

class TestRewardData : public DataAssetT<TestRewardData, TestProgressData> {
public:
    std::string reward;
    template <class V>
    void Fields(V& v) {
        TestProgressData::Fields(v);
        v("reward", reward);
    }
};

// One field of every kind.
class AllKinds : public ComponentT<AllKinds> {
public:
    bool flag = false;
    int count = 0;
    unsigned mask = 0;
    double precise = 0.0;
    float speed = 0.0f;
    std::string label;
    TestKind kind = TestKind::Alpha;
    Vector2 v2;
    Vector3 v3;
    Vector4 v4;
    Quaternion rot = Quaternion::identity;
    Color color;
    AnimationCurve curve;
    Gradient gradient;
    MinMaxCurve size;
    MinMaxGradient tint;
    std::vector<int> ids;
    std::vector<std::vector<float>> grid;
    std::vector<TestPoint> points;
    TestPoint single;
    Ref<GameObject> other;
    Ref<Transform> otherTransform;
    Ref<AllKinds> twin;
    std::vector<Ref<GameObject>> markers;
    std::shared_ptr<TestLevel> level;
    std::shared_ptr<Template> spawn;
    ActionList onFire;

    int hits = 0;  // working state: never loaded or copied

    template <class V>
    void Fields(V& v) {
        v("flag", flag);
        v("count", count);
        v("mask", mask);
        v("precise", precise);
        v("speed", speed);
        v("label", label);
        v("kind", kind);
        v("v2", v2);
        v("v3", v3);
        v("v4", v4);
        v("rot", rot);
        v("color", color);
        v("curve", curve);
        v("gradient", gradient);
        v("size", size);
        v("tint", tint);
        v("ids", ids);
        v("grid", grid);
        v("points", points);
        v("single", single);
        v("other", other);
        v("otherTransform", otherTransform);
        v("twin", twin);
        v("markers", markers);
        v("level", level);
        v("spawn", spawn);
        v("onFire", onFire);
    }
};

// Records calls made by action lists.
class TestCounter : public ComponentT<TestCounter> {
public:
    std::vector<std::string> calls;
    int total = 0;
    void Add(int n) { calls.push_back("Add " + std::to_string(n)); }
    void Scale(float f) { calls.push_back("Scale " + std::to_string(f)); }
    void Toggle(bool b) { calls.push_back(std::string("Toggle ") + (b ? "true" : "false")); }
    void SetLabel(const std::string& s) { calls.push_back("SetLabel " + s); }
    void Reset() { calls.push_back("Reset"); }
    void Link(GameObject* go) { calls.push_back("Link " + (go ? go->name() : std::string("null"))); }
    void UseLevel(std::shared_ptr<TestLevel> level) {
        calls.push_back("UseLevel " + (level ? level->title : "null"));
    }
    void SetKind(TestKind k) { calls.push_back("SetKind " + std::to_string(static_cast<int>(k))); }
};

class TestSwitch : public ComponentT<TestSwitch> {
public:
    ActionList onPress;
    template <class V>
    void Fields(V& v) {
        v("onPress", onPress);
    }
};

class TestRail : public ComponentT<TestRail> {
public:
    float maxSpeed = 1.0f;
    Ref<TestRail> next;
    template <class V>
    void Fields(V& v) {
        v("maxSpeed", maxSpeed);
        v("next", next);
    }
};

class TestHolder : public ComponentT<TestHolder> {
public:
    std::shared_ptr<TestLevel> level;
    template <class V>
    void Fields(V& v) {
        v("level", level);
    }
};

// Writes its lifecycle to a shared log and notes whether its reference was set at Awake.
class TestProbe : public ComponentT<TestProbe> {
public:
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    std::string tag;
    Ref<GameObject> peer;
    bool peerAtAwake = false;
    template <class V>
    void Fields(V& v) {
        v("tag", tag);
        v("peer", peer);
    }
    void Awake() override {
        peerAtAwake = static_cast<bool>(peer);
        Log().push_back(tag + ".Awake");
    }
    void OnEnable() override { Log().push_back(tag + ".OnEnable"); }
    void Start() override { Log().push_back(tag + ".Start"); }
    void OnDestroy() override { Log().push_back(tag + ".OnDestroy"); }
};

// A transform subclass with fields of its own, as interface rectangles have.
class TestRectTransform : public ComponentT<TestRectTransform, Transform> {
public:
    Vector2 anchor;
    template <class V>
    void Fields(V& v) {
        v("anchor", anchor);
    }
};

// A kind other modules would own: loaded by a registered loader from a non-JSON file.
struct TestBlob {
    std::string text;
};

// Counts its updates, to show the loop keeps running.
class Ticker : public ComponentT<Ticker> {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

// Each test gets a runtime and the test data as asset root, with an empty cache.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Assets::SetRoot(std::string(KNIFE_SOURCE_DIR) + "/tests/assets/data");
        Assets::ClearCache();
        TestProbe::Log().clear();
    }
    void TearDown() override {
        Assets::ClearCache();
        Assets::SetRoot("");
    }
    Runtime rt;
};

// The authored fields of a component as JSON, references written as the target's name (and
// component type), for comparing copies.
Json Snapshot(Component& c);

}  // namespace assets_test
