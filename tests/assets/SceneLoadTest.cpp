// Scene loads: progress every frame while the loop runs, the old scene destroyed with its
// callbacks, kept objects surviving, every Awake of the new scene before any Start.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestTypes.h"
#include "engine/assets/SceneManager.h"

using namespace engine;
using namespace assets_test;

namespace {
class SceneLoadTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        // At 3 objects a frame even a small scene takes several frames to build, so the steps in
        // between can be observed.
        SceneManager::SetObjectsPerFrame(3);
    }
    void TearDown() override {
        // The budget is static and would carry over into later tests, so it is set back here.
        SceneManager::SetObjectsPerFrame(64);
        AssetsTest::TearDown();
    }
    // An entry that was never logged gives the size of the log. An index below the size therefore
    // means "logged", and one equal to it means "never happened".
    static size_t IndexOf(const std::string& entry) {
        auto& log = TestProbe::Log();
        return static_cast<size_t>(std::find(log.begin(), log.end(), entry) - log.begin());
    }
};

TEST_F(SceneLoadTest, AsyncLoadRisesEveryFrameThenSwapsScenes) {
    ASSERT_TRUE(SceneManager::LoadScene("scenes/First"));
    GameObject* keeper = GameObject::Create("Keeper");
    auto* ticker = keeper->AddComponent<Ticker>();
    // Without this the load would destroy the keeper along with the first scene, and the ticker
    // pointer used below would dangle.
    DontDestroyOnLoad(keeper);
    rt.Step(1.0 / 60);

    auto op = SceneManager::LoadSceneAsync("scenes/Second");
    int completions = 0;
    Subscription s = op->completed.Subscribe([&](AsyncOperation&) { ++completions; });
    // The value before any frame is recorded too, so four steps give five entries.
    std::vector<float> progress{op->progress()};
    int ticksBefore = ticker->updates;
    bool hiddenWhileBuilding = true;
    // The cap of 20 frames turns a load that never finishes into a failed assertion instead of an
    // endless loop.
    for (int frame = 0; frame < 20 && !op->isDone(); ++frame) {
        rt.Step(1.0 / 60);
        progress.push_back(op->progress());
        // The one probe found must be the old scene's. Objects already built for the new scene
        // have to stay out of searches until activation.
        if (!op->isDone()) hiddenWhileBuilding &= rt.FindObjectsOfType<TestProbe>().size() == 1;
    }
    ASSERT_TRUE(op->isDone());
    // 9 objects at 3 a frame, then the activation frame.
    EXPECT_EQ(progress.size(), 5u);
    for (size_t i = 1; i < progress.size(); ++i)
        EXPECT_GT(progress[i], progress[i - 1]) << i;
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(completions, 1);
    // One update in each of the four steps: neither the building frames nor the activation frame
    // may hold up the loop.
    EXPECT_EQ(ticker->updates - ticksBefore, 4);
    EXPECT_TRUE(hiddenWhileBuilding);

    EXPECT_LT(IndexOf("old.OnDestroy"), IndexOf("r0.Awake"));
    EXPECT_TRUE(keeper->alive());
    EXPECT_EQ(rt.activeScene()->name(), "Second");
    EXPECT_EQ(rt.activeScene()->rootCount(), 5);
    EXPECT_EQ(IndexOf("asleep.Awake"), TestProbe::Log().size());  // inactive in the file
    rt.Step(1.0 / 60);
    size_t lastAwake = IndexOf("r3.child.Awake"), firstStart = IndexOf("r0.Start");
    EXPECT_LT(lastAwake, firstStart);
    // This backs up the comparison above, which would also pass if r0.Start were missing, since
    // its index would then be the log size.
    EXPECT_LT(firstStart, TestProbe::Log().size());
    // References across roots were bound before the first Awake.
    auto probes = rt.FindObjectsOfType<TestProbe>();
    auto r0 = std::find_if(probes.begin(), probes.end(), [](TestProbe* p) { return p->tag == "r0"; });
    ASSERT_NE(r0, probes.end());
    EXPECT_TRUE((*r0)->peerAtAwake);
    EXPECT_EQ((*r0)->peer->transform()->parent()->gameObject()->name(), "Root 1");
}

TEST_F(SceneLoadTest, SynchronousLoadReplacesAtOnce) {
    ASSERT_TRUE(SceneManager::LoadScene("scenes/First"));
    // No frame is stepped after this call, so both the old scene's OnDestroy and the new scene's
    // OnEnable must have run before it returns.
    ASSERT_TRUE(SceneManager::LoadScene("scenes/Second"));
    EXPECT_LT(IndexOf("old.OnDestroy"), TestProbe::Log().size());
    EXPECT_LT(IndexOf("r3.child.OnEnable"), TestProbe::Log().size());
    EXPECT_EQ(rt.activeScene()->rootCount(), 5);
}

TEST_F(SceneLoadTest, BrokenSceneNeverCompletesAndKeepsTheCurrentOne) {
    ASSERT_TRUE(SceneManager::LoadScene("scenes/First"));
    LogCapture log;
    // A missing file still yields an operation, not null. It stays at progress 0 and is never
    // done, and the failure shows only in the log.
    auto op = SceneManager::LoadSceneAsync("scenes/Missing");
    ASSERT_NE(op, nullptr);
    rt.Run(5);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(op->progress(), 0.0f);
    EXPECT_TRUE(log.Contains("assets/scenes/Missing.json: file not found"));
    EXPECT_EQ(rt.activeScene()->name(), "First");
    EXPECT_FALSE(SceneManager::LoadScene("fields/AllKinds"));  // a template, not a scene
}

}  // namespace
