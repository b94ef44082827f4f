// Continuous sounds: players hand over to each other with cross-fades, mixed on the loopback
// device, so the test hears whether the sound ever drops out.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "fx/FxTestSupport.h"
#include "game/fx/ContinuousSound.h"
#include "game/fx/ContinuousSoundPlayer.h"

using namespace engine;
using namespace game;

namespace {
ContinuousSound* MakeSound(const std::vector<std::shared_ptr<AudioClip>>& clips, float fadeDuration) {
    GameObject* root = GameObject::Create("Loop");
    for (size_t i = 0; i < clips.size(); ++i) {
        GameObject* child = GameObject::Create("Player " + std::to_string(i), root->transform());
        child->AddComponent<AudioSource>()->SetClip(clips[i]);
        child->AddComponent<ContinuousSoundPlayer>();
    }
    // Added last, as a template's Awake order would have it: every player exists by then.
    auto* sound = root->AddComponent<ContinuousSound>();
    sound->fadeDuration = fadeDuration;
    return sound;
}

int Sounding(const ContinuousSound* sound) {
    int n = 0;
    for (auto& p : sound->continuousSoundPlayers)
        n += p->audioSource()->isPlaying() ? 1 : 0;
    return n;
}
}  // namespace

TEST(ContinuousSoundTest, PlayersCrossFadeWithoutAGap) {
    Runtime rt;
    OpenAlAudioBackend* device = AudioSystem::Get().UseLoopback(fxtest::kRate);
    ASSERT_NE(device, nullptr);
    // Different pitches, so the two halves of a cross-fade cannot cancel each other.
    ContinuousSound* sound = MakeSound({fxtest::Tone("a", 4.0f, 300), fxtest::Tone("b", 6.0f, 520)}, 3.0f);
    rt.Run(1);
    sound->Play();
    EXPECT_TRUE(sound->isPlaying);
    int most = 0;
    for (int frame = 0; frame < 60 * 16; ++frame) {
        rt.Run(1);
        most = std::max(most, Sounding(sound));
        ASSERT_GE(Sounding(sound), 1) << "silent at frame " << frame;
    }
    EXPECT_EQ(most, 2);  // one player, two during a cross-fade, never more
    // The fade-out is half the shortest clip (2 s), not the authored 3 s, and every hand-over
    // fades the next player in over exactly that.
    for (auto& p : sound->continuousSoundPlayers) {
        EXPECT_FLOAT_EQ(p->durationFadeOUT, 2.0f);
        EXPECT_FLOAT_EQ(p->durationFadeIN, 2.0f);
    }

    // Heard on the device: every 20 ms of the 15 s keeps at least half the steady loudness
    // (a linear cross-fade of two unrelated tones dips to 71 % in its middle).
    const auto& out = device->rendered();
    const float steady = fxtest::Rms(out, 0.1, 1.0);
    ASSERT_GT(steady, 0.1f);
    for (double t = 0.05; t < 15.0; t += 0.02)
        ASSERT_GT(fxtest::Rms(out, t, t + 0.02), 0.5f * steady) << "dip at " << t << " s";

    sound->Stop();
    rt.Run(2);
    EXPECT_EQ(Sounding(sound), 0);
    EXPECT_FALSE(sound->isPlaying);
}

TEST(ContinuousSoundTest, AFadeLongerThanHalfAClipIsReportedAndPlayed) {
    Runtime rt;
    ContinuousSound* sound = MakeSound({fxtest::Tone("a", 1.0f), fxtest::Tone("b", 1.0f)}, 1.0f);
    rt.Run(1);
    LogCapture log;
    ContinuousSoundPlayer* player = sound->continuousSoundPlayers[0].get();
    player->Play(0.8f, 0.2f);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"EROOOOOOOORRR"});
    EXPECT_TRUE(player->audioSource()->isPlaying());
}

TEST(ContinuousSoundTest, ASinglePlayerEndsWithItsClipAndSaysWhy) {
    Runtime rt;
    ContinuousSound* sound = MakeSound({fxtest::Tone("only", 1.0f)}, 0.2f);
    sound->PlayOnAwake = true;
    LogCapture log;
    rt.Run(54);  // past the fade-out start at 0.8 s
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"ContinuousSound 'Loop' needs at least two players"});
    rt.Run(20);
    EXPECT_EQ(Sounding(sound), 0);
}
