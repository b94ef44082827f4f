// The knife in the shipped game: a tap on the title screen jumps it onto the start rail and it
// rides on into the next sections; a kill leads to the game-over screen, where a tap restarts the
// level with a new knife; a revive brings a knife that turns invulnerable for two sections.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "flow/TempSaves.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/flow/GameBoot.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MenuManager.h"
#include "game/knife/DrawKnifeWhorlix.h"
#include "game/lines/RidableLine.h"
#include "publisher/PublisherFixture.h"

using namespace game;

namespace {

struct KnifeRunTest : PublisherFixture {
    flowtest::TempSaves saves;
    std::shared_ptr<engine::ScriptedInput> script = std::make_shared<engine::ScriptedInput>();

    void SetUp() override {
        PublisherFixture::SetUp();
        RemoteConfigLoader::ResetRecords();
        Configure(Settings());
        OfflinePublisher::Get().AnswerConsent(true);
        engine::Input::UseScript(script);
    }
    void TearDown() override {
        engine::Input::UseScript(nullptr);
        RemoteConfigLoader::ResetRecords();
        PublisherFixture::TearDown();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            rt.Step(1.0 / 60);
    }
    void Tap() {
        script->Push(engine::InputEvent::PointerDown(Vector2(270, 480)));
        Step();
        script->Push(engine::InputEvent::PointerUp(Vector2(270, 480)));
        Step();
    }
    bool WaitFor(const std::function<bool()>& condition, double seconds = 10) {
        const double until = Time::unscaledTimeAsDouble() + seconds;
        while (!condition() && Time::unscaledTimeAsDouble() < until)
            Step();
        return condition();
    }
    static DrawKnifeWhorlix* Knife() { return dynamic_cast<DrawKnifeWhorlix*>(DrawKnifePhysics::main()); }
    static bool Ready() { return Knife() && Knife()->readyToJump(); }
};

TEST_F(KnifeRunTest, ATapStartsTheRideADeathEndsItAndATapRestarts) {
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(WaitFor(Ready));
    DrawKnifeWhorlix* first = Knife();
    Tap();
    ASSERT_EQ(MenuManager::instance->currentMenu(), MenuType::GAME);
    ASSERT_TRUE(WaitFor([&] { return first->isOnLine(); }, 2));
    const float startZ = first->transform()->position().z;
    Step(180);  // three seconds on the rails
    EXPECT_TRUE(first->isOnLine());
    EXPECT_GT(first->transform()->position().z - startZ, 30.0f);

    ASSERT_TRUE(first->Kill(1, KillerType::WALL));
    ASSERT_TRUE(WaitFor(
        [] {
            return MenuManager::instance->currentMenu() ==
                   MenuManager::instance->GetMenuType(MenuType::GAME_OVER);
        },
        2));
    Tap();
    EXPECT_EQ(MenuManager::instance->currentMenu(), MenuType::START);
    ASSERT_TRUE(WaitFor([&] { return Ready() && Knife() != first; }));
    EXPECT_FALSE(Knife()->isDead);
    Tap();
    EXPECT_EQ(MenuManager::instance->currentMenu(), MenuType::GAME);
    EXPECT_TRUE(WaitFor([] { return Knife()->isOnLine(); }, 2));
}

TEST_F(KnifeRunTest, ARevivedKnifeIsInvulnerableForTwoSections) {
    RemoteConfigLoader::GameplayConfig.InvulnerabilityRevive = true;
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(WaitFor(Ready));
    Tap();
    ASSERT_TRUE(WaitFor([] { return Knife()->isOnLine(); }, 2));
    Step(120);
    ASSERT_TRUE(Knife()->Kill(1, KillerType::WALL));
    Step(70);
    DrawKnifeWhorlix* dead = Knife();
    LevelManager::instance->ResetLevel(true);
    MenuManager::instance->ChangeMenu(MenuType::GAME);  // as the revive button does
    DrawKnifeWhorlix* revived = Knife();
    ASSERT_NE(revived, nullptr);
    ASSERT_NE(revived, dead);
    EXPECT_EQ(revived->invulnerabilitySectionsCount, 2);
    EXPECT_FALSE(revived->invulnerability);
    ASSERT_TRUE(WaitFor([&] { return revived->invulnerability; }, 2));  // 1.5 s after the revive
    ASSERT_TRUE(WaitFor(Ready));
    Tap();
    // Riding on, it loses the shield two sections later and stays vulnerable.
    ASSERT_TRUE(WaitFor([&] { return !revived->invulnerability; }, 12));
    EXPECT_EQ(revived->invulnerabilitySectionsCount, 0);
    Step(120);
    EXPECT_FALSE(revived->invulnerability);
    EXPECT_FALSE(revived->isDead);
}

}  // namespace
