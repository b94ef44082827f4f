// The sound manager: layered effects, throttling per clip, the persisted sound switch, and how
// long a player lives.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/storage/Prefs.h"
#include "fx/FxTestSupport.h"
#include "game/fx/SoundEffect.h"
#include "game/fx/SoundManager.h"

using namespace engine;
using namespace game;
using fxtest::Tone;

namespace {
// A ready scene for the tests below: a sound manager with its player template set, inside a
// running engine. Only a test that reads a clip's position or the rendered samples needs loopback;
// otherwise device stays null.
struct SoundScene {
    explicit SoundScene(bool loopback = false) {
        if (loopback) device = AudioSystem::Get().UseLoopback(fxtest::kRate);
        GameObject* go = GameObject::Create("Sound Manager");
        manager = go->AddComponent<SoundManager>();
        manager->audioSourceObject = Assets::Load<Template>("fx/tpl_sound_player");
    }
    // Members are built in this order and destroyed in reverse, so the temporary saves are in
    // place before the runtime starts and outlast it. The constructor body, which needs the
    // runtime, runs after all of them.
    fxtest::TempSaves saves;
    Runtime rt;
    OpenAlAudioBackend* device = nullptr;
    SoundManager* manager = nullptr;
};

// Builds the effect in code. A layer lists its clip, volume, pitch and start delay in that order;
// values left out keep their defaults.
std::shared_ptr<SoundEffect> Effect(std::vector<SoundGroup> layers) {
    auto e = Assets::Create<SoundEffect>("test effect");
    e->Sounds = std::move(layers);
    return e;
}
}  // namespace

TEST(SoundManagerTest, ALayeredEffectStartsOnePlayerPerLayerAfterItsOwnDelay) {
    SoundScene s(true);
    ASSERT_NE(s.device, nullptr);
    ASSERT_NE(s.manager->audioSourceObject, nullptr);
    auto effect = Effect({{Tone("low", 0.6f, 300), 1.0f, 1.0f, 0.0f},
                          {Tone("mid", 0.6f, 450), 0.8f, 1.2f, 0.1f},
                          {Tone("high", 0.6f, 600), 0.4f, 1.0f, 0.25f}});
    auto players = s.manager->PlaySound(effect, Vector3(1, 2, 3), 0.5f);
    ASSERT_EQ(players.size(), 3u);
    const char* names[] = {"SoundPlayer_low", "SoundPlayer_mid", "SoundPlayer_high"};
    // A player's volume is its layer's volume times the call's 0.5, so the middle layer gets 0.8 *
    // 0.5 = 0.4. Pitch comes from the layer alone, as the call passes none.
    const float volumes[] = {0.5f, 0.4f, 0.2f}, pitches[] = {1.0f, 1.2f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(players[i], nullptr);
        EXPECT_EQ(players[i]->gameObject()->name(), names[i]);
        EXPECT_EQ(players[i]->transform()->parent(), s.manager->transform());
        EXPECT_EQ(players[i]->transform()->position(), Vector3(1, 2, 3));
        EXPECT_FLOAT_EQ(players[i]->volume, volumes[i]);
        EXPECT_FLOAT_EQ(players[i]->pitch, pitches[i]);
        EXPECT_TRUE(players[i]->isPlaying());  // sounding or waiting for its delay
    }
    s.rt.Run(12);  // 0.2 s
    EXPECT_NEAR(players[0]->time(), 0.2f, 0.003f);
    // Of the 0.2 s elapsed, 0.1 s went on the delay. The other 0.1 s advances the clip by 0.12 s,
    // because time() is a position in the clip and moves at the pitch.
    EXPECT_NEAR(players[1]->time(), 0.1f * 1.2f, 0.003f);
    EXPECT_EQ(players[2]->time(), 0.0f);  // still waiting
    s.rt.Run(6);                          // 0.3 s
    EXPECT_NEAR(players[2]->time(), 0.05f, 0.003f);

    // Each player is gone once its clip has played out after its delay.
    Ref<AudioSource> first(players[0]), last(players[2]);
    // The first player needs 0.6 s and is gone by now; the last runs until 0.25 + 0.6 = 0.85 s.
    // From here on only the Refs may be tested, since the raw pointers in players can dangle.
    s.rt.Run(21);  // 0.65 s
    EXPECT_FALSE(first);
    EXPECT_TRUE(last);
    s.rt.Run(15);  // 0.9 s > 0.25 + 0.6
    EXPECT_FALSE(last);
    // The throttle records, one per clip, outlive the players they were made for.
    EXPECT_EQ(s.manager->soundAndTimes.size(), 3u);
}

TEST(SoundManagerTest, ThrottlingDropsARepeatOfTheSameClipInsideItsWindow) {
    struct Case {
        const char* name;
        float firstDelay, secondDelay, maxFrequency;
        bool secondPlays;
    };
    // The window is 1 / maxFrequency: 10 ms at 100 per second, 0.1 s at 10 per second. Delays of
    // 0.2 and 0.25 are 0.05 s apart, so the second is dropped; 0.2 and 0.31 are 0.11 s apart, so
    // it plays. A limit of 0 turns throttling off.
    const Case cases[] = {
        {"5 ms apart at 100 per second", 0.0f, 0.005f, 100.0f, false},
        {"5 ms apart without a limit", 0.0f, 0.005f, 0.0f, true},
        {"12 ms apart at 100 per second", 0.0f, 0.012f, 100.0f, true},
        {"the delayed start counts: 0.2 then 0.25 at 10 per second", 0.2f, 0.25f, 10.0f, false},
        {"0.2 then 0.31 at 10 per second", 0.2f, 0.31f, 10.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new manager for each case, so no start time carries over from the one before.
        SoundScene s;
        s.rt.Run(3);
        auto clip = Tone("coin", 0.2f);
        EXPECT_NE(s.manager->PlaySound(clip, Vector3::zero, 1, 1, c.firstDelay, c.maxFrequency), nullptr);
        // No frame runs between the two calls, so the gap between the starts is exactly the
        // difference of the delays.
        AudioSource* second = s.manager->PlaySound(clip, Vector3::zero, 1, 1, c.secondDelay, c.maxFrequency);
        EXPECT_EQ(second != nullptr, c.secondPlays);
        // A repeat that plays updates the clip's entry instead of adding another.
        ASSERT_EQ(s.manager->soundAndTimes.size(), 1u);
        // The entry keeps the start that actually happened.
        EXPECT_FLOAT_EQ(s.manager->soundAndTimes[0].time,
                        Time::time() + (c.secondPlays ? c.secondDelay : c.firstDelay));
        // Another clip has its own window.
        EXPECT_NE(s.manager->PlaySound(Tone("other", 0.2f), Vector3::zero, 1, 1, 0, c.maxFrequency), nullptr);
    }
}

TEST(SoundManagerTest, TheSoundSwitchSilencesTheRunAndSurvivesARelaunch) {
    fxtest::TempSaves saves;
    auto clip = Tone("tone", 0.5f);
    // The switch is static and is set here with no runtime or manager alive. It is stored
    // inverted, so sound off reads back as soundDisable = 1.
    SoundManager::SetSoundEnable(false);
    saves.Relaunch();
    EXPECT_FALSE(SoundManager::soundEnable());
    EXPECT_EQ(Prefs::GetInt("soundDisable"), 1);
    {
        // The inner scope ends this runtime before the relaunch below starts a second one.
        Runtime rt;
        OpenAlAudioBackend* device = AudioSystem::Get().UseLoopback(fxtest::kRate);
        ASSERT_NE(device, nullptr);
        SoundManager* manager = GameObject::Create("Sound")->AddComponent<SoundManager>();
        // Checked before any frame runs, so adding the component must already have applied the
        // stored switch to the listener.
        EXPECT_EQ(AudioListener::volume(), 0.0f);
        EXPECT_EQ(manager->PlaySound(clip, Vector3::zero), nullptr);
        auto layers = manager->PlaySound(Effect({{clip}, {clip, 1, 1, 0.1f}}), Vector3::zero);
        // A muted layered call still returns one entry per layer, each null, so callers have to
        // check the entries and not just the size.
        EXPECT_EQ(layers, (std::vector<AudioSource*>{nullptr, nullptr}));
        // Switched on during the run: sources play again, but the listener stays silent until
        // the next launch.
        SoundManager::SetSoundEnable(true);
        EXPECT_NE(manager->PlaySound(clip, Vector3::zero), nullptr);
        rt.Run(20);
        EXPECT_EQ(fxtest::Peak(device->rendered()), 0.0f);
    }
    saves.Relaunch();
    Runtime rt;
    OpenAlAudioBackend* device = AudioSystem::Get().UseLoopback(fxtest::kRate);
    SoundManager* manager = GameObject::Create("Sound")->AddComponent<SoundManager>();
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_NE(manager->PlaySound(clip, Vector3::zero), nullptr);
    rt.Run(20);
    // The peak is measured on the rendered output, which shows that sound really comes out and not
    // just that a player exists.
    EXPECT_GT(fxtest::Peak(device->rendered()), 0.1f);
}

TEST(SoundManagerTest, APlayerLivesUntilALowPitchedClipHasPlayedOut) {
    // At pitch 0.5 a 0.5 s clip takes 1 s; its player must not be destroyed after 0.5 s.
    SoundScene s;
    Ref<AudioSource> slow(s.manager->PlaySound(Tone("slow", 0.5f), Vector3::zero, 1, 0.5f));
    Ref<AudioSource> fast(s.manager->PlaySound(Tone("fast", 0.5f), Vector3::zero, 1, 2.0f));
    s.rt.Run(33);  // 0.55 s
    EXPECT_TRUE(slow);
    EXPECT_TRUE(slow->isPlaying());
    // At pitch 2 the clip is over after 0.25 s, yet its player may stay for the full 0.5 s: a high
    // pitch does not shorten a player's life, while a low one lengthens it.
    EXPECT_FALSE(fast);  // a fast clip's player goes after the clip's length
    s.rt.Run(30);        // 1.05 s
    EXPECT_FALSE(slow);
}

TEST(SoundManagerTest, WithoutAPositionPlayersStartAtTheCameraAndFollowIt) {
    SoundScene s;
    GameObject* camera = GameObject::Create("Main Camera");
    // The camera is created after the manager and no frame runs before the first sound, so the
    // manager cannot rely on a camera found at its own creation.
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    camera->transform()->SetPosition(Vector3(0, 5, -10));
    auto players = s.manager->PlaySound(Effect({{Tone("a", 0.3f)}, {Tone("b", 0.3f)}}));
    ASSERT_EQ(players.size(), 2u);
    for (AudioSource* p : players) {
        // Following comes from parenting: with no position given, the player hangs under the
        // camera, not under the manager as a positioned one does.
        EXPECT_EQ(p->transform()->parent(), camera->transform());
        EXPECT_EQ(p->transform()->position(), Vector3(0, 5, -10));
    }
    EXPECT_EQ(s.manager->PlaySound(Tone("c", 0.3f))->transform()->parent(), camera->transform());
}
