// Tweens seen from the object lifecycle: a destroy requested inside a completion callback takes
// effect at the end of that frame, and nothing is written to the object afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

std::vector<std::string> g_log;

// The frame number in front lets one comparison check both the order of the calls and the frame
// each fell in.
void Note(const std::string& what) {
    g_log.push_back(std::to_string(Time::frameCount()) + " " + what);
}

class Recorder : public ComponentT<Recorder> {
public:
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

}  // namespace

TEST(TweenLifecycleTest, DestroyFromCompletionCallback) {
    // The log is global, so entries left by an earlier run in the same process would break the
    // comparison.
    g_log.clear();
    Runtime rt;
    GameObject* go = GameObject::Create("removed section");
    go->AddComponent<Recorder>();
    Transform* tr = go->transform();

    // At 0.125 s a frame, 0.25 s is used up in frame 2, so the callback lands there.
    TweenLocalScale(tr, 0.0f, 0.25f).OnComplete([go] {
        Note("shrunk");
        Destroy(go);
    });
    int lastWrite = -1;
    // Passing tr as the target ties this tween to the object. Its 1 s outlasts the 0.75 s run, so
    // it cannot end by completing.
    Tween drift = To(
        tr, [tr] { return tr->localPosition().y; },
        [tr, &lastWrite](float y) {
            tr->SetLocalPosition(Vector3(0.0f, y, 0.0f));
            lastWrite = static_cast<int>(Time::frameCount());
        },
        -10.0f, 1.0f);

    rt.Run(6, 0.125);
    // LateUpdate still follows "shrunk": the object finishes frame 2 before its teardown calls.
    EXPECT_EQ(g_log, (std::vector<std::string>{"1 Start", "1 Update", "1 LateUpdate", "2 Update", "2 shrunk",
                                               "2 LateUpdate", "2 OnDisable", "2 OnDestroy"}));
    // Frames 3 to 6 add no write.
    EXPECT_EQ(lastWrite, 2);
    EXPECT_FALSE(drift.IsActive());
    EXPECT_FALSE(drift.IsComplete());
}
