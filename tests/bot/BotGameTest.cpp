// The bot in the shipped game, through the real input path: it answers the consent dialog,
// starts the tutorial, carves its trunk, and lets go over a blade that appears on the trunk,
// carving on once past it.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "flow/TempSaves.h"
#include "game/bot/PlayerBot.h"
#include "game/carving/CarvingStats.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/flow/GameBoot.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MenuManager.h"
#include "game/knife/DrawKnifeWhorlix.h"
#include "game/knife/Killer.h"
#include "publisher/PublisherFixture.h"

using namespace game;

namespace {

// A killer the bot must let go for: only its kind and place matter here.
class TestBlade : public ComponentT<TestBlade>, public Killer {
public:
    void SetStrength(int) override {}
    int strength() const override { return 100; }
    void SetType(KillerType) override {}
    KillerType type() const override { return KillerType::CIRCULAR_BLADE; }
};

struct BotGameTest : PublisherFixture {
    flowtest::TempSaves saves;
    PlayerBot* bot = nullptr;

    void SetUp() override {
        PublisherFixture::SetUp();
        RemoteConfigLoader::ResetRecords();
        Configure(Settings());  // first launch: the consent dialog opens
        CarvingStats::Reset();
        ASSERT_TRUE(StartGame());
        bot = PlayerBot::Install();
    }
    void TearDown() override {
        engine::Input::UseScript(nullptr);
        RemoteConfigLoader::ResetRecords();
        PublisherFixture::TearDown();
    }
    void Step() { rt.Step(1.0 / 60); }
    static DrawKnifeWhorlix* Knife() { return dynamic_cast<DrawKnifeWhorlix*>(DrawKnifePhysics::main()); }
    bool RunUntil(const std::function<bool()>& condition, int frames) {
        for (int i = 0; i < frames && !condition(); ++i)
            Step();
        return condition();
    }
};

TEST_F(BotGameTest, StartsTheTutorialAndCarvesItsTrunk) {
    ASSERT_TRUE(RunUntil(
        [] { return MenuManager::instance && MenuManager::instance->currentMenu() == MenuType::GAME; },
        60 * 10));
    EXPECT_EQ(OfflinePublisher::Get().state().consent, 1);
    DrawKnifeWhorlix* knife = Knife();
    ASSERT_NE(knife, nullptr);
    ASSERT_TRUE(RunUntil([&] { return knife->isDigging; }, 60 * 15));
    EXPECT_TRUE(bot->holding());
    ASSERT_TRUE(RunUntil([&] { return !knife->isDigging; }, 60 * 10));
    EXPECT_GT(CarvingStats::carvedLength, 20.0);
    EXPECT_FALSE(knife->isDead);
    EXPECT_GE(bot->holds, 1);
}

TEST_F(BotGameTest, LetsGoOverABladeAndCarvesOnPastIt) {
    ASSERT_TRUE(RunUntil([] { return Knife() && Knife()->isDigging; }, 60 * 25));
    DrawKnifeWhorlix* knife = Knife();
    // A blade across the trunk four units ahead, in the section the knife carves.
    LevelTrack* track = LevelManager::instance->mainPath.get();
    const float bladeZ = knife->transform()->position().z + 6.0f;
    Transform* section = track->SectionTransform(track->currentSectionID());
    GameObject* blade = GameObject::Create("Blade", section);
    blade->transform()->SetPosition(Vector3(0, knife->transform()->position().y, bladeZ));
    blade->AddComponent<BoxCollider>()->SetSize(Vector3(2, 2, 0.2f));
    blade->GetComponent<BoxCollider>()->SetIsTrigger(true);
    blade->AddComponent<TestBlade>();

    bool sawDiggingPast = false;
    for (int i = 0; i < 120; ++i) {
        Step();
        const float z = knife->transform()->position().z;
        if (std::fabs(z - bladeZ) < 0.4f) {
            EXPECT_FALSE(knife->isDigging) << "at z " << z;
        }
        if (z > bladeZ + 1.5f && knife->isDigging) sawDiggingPast = true;
    }
    EXPECT_TRUE(sawDiggingPast);
    EXPECT_GE(bot->holds, 2);
}

}  // namespace
