// Near misses: markers beside the track collected by passing them while digging, a marker passed
// open counted as a miss, three in a row inserting exactly the three reward sections right after
// the current one (markers hidden until the reward starts), the reward's start and end triggers,
// and markers removing themselves while the remote switch is off.
#include <gtest/gtest.h>

#include "HazardScene.h"
#include "engine/assets/Assets.h"
#include "engine/render/RenderSettings.h"
#include "flow/FlowFakes.h"
#include "game/flow/LevelManager.h"
#include "game/hazards/NearMiss.h"
#include "game/hazards/NearMissCollector.h"
#include "game/hazards/NearMissReward.h"
#include "game/hazards/NearMissRewardActivator.h"
#include "game/ui/TextManager.h"
#include "game/util/ObjectPool.h"

using namespace game;
using namespace hazardtest;

namespace {

struct NearMissTest : HazardSceneTest {
    flowtest::FakeTrack* track = nullptr;
    NearMissCollector* collector = nullptr;
    std::vector<Ref<GameObject>> markers;
    std::vector<std::string> said;

    void SetUp() override {
        HazardSceneTest::SetUp();
        RemoteConfigLoader::GameplayConfig.NearMiss = true;
        track = GameObject::Create("MainPath")->AddComponent<flowtest::FakeTrack>();
        track->Fill(2);
        auto* levels = GameObject::Create("Levels")->AddComponent<LevelManager>();
        levels->mainPath = track;
        levels->SetEnabled(false);  // no first reset: the track is the test's
        GameObject::Create("Texts")->AddComponent<TextManager>();
        auto* pool = GameObject::Create("Pool")->AddComponent<ObjectPool>();
        pool->itemsToPool = {{Assets::Load<Template>("pool/TextRef"), 4, true}};
    }
    // The knife on a 40-long trunk at y = 5 with markers (trigger slabs around the trunk) at the
    // given distances.
    RidableLine* Build(const std::vector<float>& at) {
        MakeWhorlix(Vector3(0, 5, -0.2f));
        collector = knife->gameObject()->AddComponent<NearMissCollector>();
        collector->m_RewardSectionStart = flowtest::NamedTemplate("nm_start");
        collector->m_RewardSections = {flowtest::NamedTemplate("nm_mid")};
        collector->m_RewardSectionEnd = flowtest::NamedTemplate("nm_end");
        Trunk* trunk = MakeTrunk(Vector3(0, 5, 0), 40.0f);
        for (float z : at) {
            GameObject* marker = MakeTriggerBox("Marker", Vector3(0, 5, z), Vector3(4, 4, 0.5f));
            marker->AddComponent<NearMiss>();
            markers.push_back(marker);
        }
        Frames(1);
        return trunk->GetComponent<RidableLine>();
    }
    // The floating texts shown so far (taken from the pool), in order of appearance.
    void CollectTexts() {
        for (TextMesh3D* t : Runtime::Current().FindObjectsOfType<TextMesh3D>())
            if (std::find(said.begin(), said.end(), t->text()) == said.end()) said.push_back(t->text());
    }
    void FramesWatchingTexts(int n) {
        for (int i = 0; i < n; ++i) {
            Frames(1);
            CollectTexts();
        }
    }
};

TEST_F(NearMissTest, ThreeInARowInsertTheThreeRewardSectionsAfterTheCurrentOne) {
    RidableLine* trunk = Build({8, 16, 24, 32});
    GameObject* fourth = markers[3].get();
    Ride(trunk, true);
    FramesWatchingTexts(110);  // 2.2 s: past the third marker, short of the fourth
    EXPECT_EQ(said, (std::vector<std::string>{"Rainbow x1!", "Rainbow x2!", "Rainbow Ready!"}));
    EXPECT_EQ(track->inserted, (std::vector<std::string>{"nm_start@1", "nm_mid@2", "nm_end@3"}));
    EXPECT_EQ(collector->NearMissCollected, 0);
    EXPECT_EQ(collector->nearMissState(), NearMissState::WaitingForReward);
    EXPECT_EQ(HazardStats::nearMisses, 3);
    EXPECT_FALSE(fourth->activeSelf());  // hidden until the reward starts
    Frames(40);
    EXPECT_EQ(track->inserted.size(), 3u);  // passing the hidden marker counts nothing

    // The reward's start trigger: night; its end trigger: day, markers back.
    GameObject* start = MakeTriggerBox("RewardStart", Vector3(0, 5, 30), Vector3(4, 4, 0.5f));
    start->AddComponent<NearMissReward>()->_IsRewardStart = true;
    GameObject* end = MakeTriggerBox("RewardEnd", Vector3(0, 5, 36), Vector3(4, 4, 0.5f));
    end->AddComponent<NearMissReward>()->_IsRewardStart = false;
    collector->SetNearMissState(NearMissState::WaitingForReward);
    knife->transform()->SetPosition(Vector3(0, 5, 26));
    trunk->x_Fixed = 26.0f;
    Frames(25);  // through the start trigger
    EXPECT_EQ(collector->nearMissState(), NearMissState::Rewarding);
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), 0.008f);
    EXPECT_TRUE(fourth->activeSelf());
    Frames(30);  // through the end trigger
    EXPECT_EQ(collector->nearMissState(), NearMissState::Collecting);
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), 0.003f);
}

TEST_F(NearMissTest, AMarkerPassedOpenIsAMissThatResetsTheCount) {
    struct Case {
        const char* what;
        int collectedFirst;  // markers passed while digging before the open one
        const char* missText;
    };
    for (Case c : {Case{"collect, miss", 1, "Miss!"}, Case{"collect, collect, miss", 2, "Combo Breaker!"}}) {
        SCOPED_TRACE(c.what);
        said.clear();
        markers.clear();
        std::vector<float> at;
        for (int i = 0; i <= c.collectedFirst; ++i)
            at.push_back(8.0f + 8.0f * static_cast<float>(i));
        RidableLine* trunk = Build(at);
        Ride(trunk, true);
        // Hold past the collected ones, then open the ring before the last.
        FramesWatchingTexts(static_cast<int>((at.back() - 4.0f) / 12.0f / kStep));
        controls->GrowDrawKnife();
        FramesWatchingTexts(50);
        std::vector<std::string> expected;
        for (int i = 0; i < c.collectedFirst; ++i)
            expected.push_back(NearMissCollector::CollectionText(i));
        expected.push_back(c.missText);
        EXPECT_EQ(said, expected);
        EXPECT_EQ(collector->NearMissCollected, 0);
        EXPECT_TRUE(track->inserted.empty());
        EXPECT_TRUE(markers.back()) << "a missed marker stays";
        EXPECT_FALSE(markers.front()) << "a collected marker goes";
        Destroy(knife->gameObject());
        Destroy(trunk->gameObject());
        for (const Ref<GameObject>& m : markers)
            if (m) Destroy(m.get());
        Frames(200);  // the texts go back to the pool
    }
}

TEST_F(NearMissTest, TheRewardedOfferStartsTheRewardOnlyForAVideoWatchedToTheEnd) {
    Build({});
    auto* offer = GameObject::Create("Rainbow Offer")->AddComponent<NearMissRewardActivator>();
    offer->ActivateNearMissReward(false);
    EXPECT_TRUE(track->inserted.empty());
    offer->ActivateNearMissReward(true);
    EXPECT_EQ(track->inserted, (std::vector<std::string>{"nm_start@1", "nm_mid@2", "nm_end@3"}));
    EXPECT_EQ(collector->nearMissState(), NearMissState::WaitingForReward);
    int reports = 0;
    for (const std::string& line : Lines("analytics.jsonl"))
        if (line.find("RV_Rainbow_Start") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 2);  // both results are reported
}

TEST_F(NearMissTest, MarkersRemoveThemselvesWhileTheSwitchIsOff) {
    RemoteConfigLoader::GameplayConfig.NearMiss = false;
    GameObject* marker = MakeTriggerBox("Marker", Vector3(0, 5, 8), Vector3(4, 4, 0.5f));
    marker->AddComponent<NearMiss>();
    EXPECT_FALSE(marker->activeSelf());
}

}  // namespace
