// Fever and the loot-box finish: no continuous fever starts within 8 units of the end of the
// section before the finish, and the finish line stops a running one and forbids it while the
// knife is on it; the stepped fever is forbidden there too.
#include <gtest/gtest.h>

#include "endings/FinishTrack.h"
#include "game/economy/Fever.h"
#include "game/economy/FeverV2.h"
#include "game/endings/FinishSectionLootBoxes.h"
#include "game/knife/DrawKnifeWhorlix.h"
#include "knife/KnifeScene.h"

using namespace game;
using namespace endingstest;

namespace {

struct FeverFinishTest : FinishTrack {
    DrawKnifeWhorlix* knife = nullptr;
    knifetest::KnifeParts parts;
    FinishSectionLootBoxes* finish = nullptr;

    // The track of start, body and finish, with the knife's fever listening to it from the start.
    void Make(bool stepped) {
        Build(kLootBoxFinish);
        RemoteConfigLoader::GameplayConfig.Fever = true;
        Fever::steppedChosen = stepped;
        RideTo(1);
        // A fresh track whose sections stream in after the knife's fever listens to it, as the
        // start section's knife does.
        manager->ResetLevel(false);
        knife = knifetest::MakeKnife<DrawKnifeWhorlix>(Vector3(0, 0, 1), &parts);
        parts.body->SetIsKinematic(true);
        if (stepped)
            parts.root->AddComponent<Fever>();
        else
            GameObject::Create("FeverV2", parts.root->transform())->AddComponent<FeverV2>();
        Seconds(1.2);
        RideTo(1);
        ASSERT_EQ(track->count(), 3);
        finish = SectionAt(2)->GetComponent<FinishSectionLootBoxes>();
        ASSERT_NE(finish, nullptr);
    }
    void TearDown() override {
        Fever::steppedChosen = false;
        FinishTrack::TearDown();
    }
    void KnifeAt(float z) {
        parts.body->MovePosition(Vector3(0, 0, z));
        knife->transform()->SetPosition(Vector3(0, 0, z));
        RideTo(z);
    }
};
}  // namespace

TEST_F(FeverFinishTest, NoFeverRightBeforeTheFinishAndTheFinishLineEndsIt) {
    Make(false);
    FeverV2* fever = parts.root->GetComponentInChildren<FeverV2>();
    ASSERT_NE(fever, nullptr);
    const float beforeFinishEnd = track->path[1]->endPosition().z;
    KnifeAt(beforeFinishEnd - 5);  // 5 units before the end of the section before the finish
    ASSERT_EQ(track->currentSectionID(), 1);
    knife->isDigging = true;
    fever->value = 1.0f;
    Seconds(0.5);
    EXPECT_FALSE(fever->active());
    EXPECT_FLOAT_EQ(fever->value, 1.0f);  // the full gauge waits

    KnifeAt(track->path[0]->endPosition().z - 5);  // the next section is not the finish: it starts
    ASSERT_EQ(track->currentSectionID(), 0);
    Seconds(0.1);
    ASSERT_TRUE(fever->active());
    EXPECT_FLOAT_EQ(knife->speedFactor(), 2.0f);

    RidableLine* line = finish->finishRidableLine.get();
    line->onEnter.Invoke(line, nullptr, knife);
    EXPECT_FALSE(fever->active());
    EXPECT_TRUE(fever->forbidden());
    EXPECT_FLOAT_EQ(knife->speedFactor(), 1.0f);
    Seconds(1);  // digging the finish trunk, the gauge stays empty
    EXPECT_FLOAT_EQ(fever->value, 0.0f);
    line->onExit.Invoke(knife);
    EXPECT_FALSE(fever->forbidden());
}

TEST_F(FeverFinishTest, SteppedFeverIsForbiddenOnTheFinishLine) {
    Make(true);
    Fever* fever = parts.root->GetComponent<Fever>();
    ASSERT_NE(fever, nullptr);
    knife->onStartDigging.Invoke();
    Seconds(1);
    ASSERT_EQ(fever->m_FeverState, FeverState::Increase);
    RidableLine* line = finish->finishRidableLine.get();
    line->onEnter.Invoke(line, nullptr, knife);
    EXPECT_EQ(fever->m_FeverState, FeverState::Forbidden);
    const float gauge = fever->Progress01();
    Seconds(1);
    EXPECT_FLOAT_EQ(fever->Progress01(), gauge);
}
