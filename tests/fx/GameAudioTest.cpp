// The game's own sound, recorded on a loopback device from its shipped scenes: a run that starts
// with a tap is heard, and the same run with the sound switch off is silent.
#include <gtest/gtest.h>

#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/storage/Prefs.h"
#include "fx/FxTestSupport.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/flow/GameBoot.h"
#include "game/flow/LevelKnife.h"
#include "game/flow/MenuManager.h"
#include "game/fx/SoundManager.h"
#include "publisher/PublisherFixture.h"

using namespace game;

namespace {
struct GameAudioTest : PublisherFixture {
    fxtest::TempSaves saves;
    void SetUp() override {
        PublisherFixture::SetUp();
        RemoteConfigLoader::ResetRecords();
    }
    void TearDown() override {
        engine::Input::UseScript(nullptr);
        RemoteConfigLoader::ResetRecords();
        PublisherFixture::TearDown();
    }

    // Starts the game, waits for the knife, taps to start the run and plays two seconds; returns
    // the loudest sample mixed.
    float RecordARun() {
        engine::Runtime run;
        RemoteConfigLoader::ResetRecords();
        Configure(Settings());
        OfflinePublisher::Get().AnswerConsent(true);
        engine::OpenAlAudioBackend* device = engine::AudioSystem::Get().UseLoopback(fxtest::kRate);
        EXPECT_NE(device, nullptr);
        if (!device) return -1;
        auto script = std::make_shared<engine::ScriptedInput>();
        engine::Input::UseScript(script);
        EXPECT_TRUE(StartGame());
        const double until = Time::unscaledTimeAsDouble() + 10.0;
        auto ready = [] { return LevelKnife::Main() && LevelKnife::Main()->readyToJump(); };
        while (!ready() && Time::unscaledTimeAsDouble() < until)
            run.Step(1.0 / 60);
        EXPECT_TRUE(ready());
        script->Push(engine::InputEvent::PointerDown(Vector2(270, 480)));
        run.Step(1.0 / 60);
        script->Push(engine::InputEvent::PointerUp(Vector2(270, 480)));
        for (int i = 0; i < 120; ++i)
            run.Step(1.0 / 60);
        EXPECT_EQ(MenuManager::instance->currentMenu(), MenuType::GAME);
        return fxtest::Peak(device->rendered());
    }
};
}  // namespace

TEST_F(GameAudioTest, ARunIsHeardAndIsSilentWithTheSoundSwitchOff) {
    const int before = SoundManager::playersCreated;
    EXPECT_GT(RecordARun(), 0.05f);
    EXPECT_GT(SoundManager::playersCreated, before);

    SoundManager::SetSoundEnable(false);
    saves.Relaunch();
    EXPECT_EQ(RecordARun(), 0.0f);
}
