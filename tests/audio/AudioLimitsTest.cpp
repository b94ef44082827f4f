// Two limits of the audio layer the game runs into: delayed starts count game time (so they wait
// while the game is paused), and a device out of voices takes one from another source instead
// of leaving the new sound silent.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {
constexpr int kRate = 44100;

std::shared_ptr<AudioClip> Tone(float seconds) {
    PcmData pcm;
    pcm.sampleRate = kRate;
    pcm.samples.resize(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < pcm.samples.size(); ++i)
        pcm.samples[i] = static_cast<int16_t>(std::lround(16000 * std::sin(2 * M_PI * 441 * i / kRate)));
    return std::make_shared<AudioClip>("tone", std::move(pcm));
}

int FirstAudible(const std::vector<float>& out) {
    for (size_t f = 0; f * 2 < out.size(); ++f)
        if (std::fabs(out[f * 2]) > 1e-3f) return static_cast<int>(f);
    return -1;
}

AudioSource* Speaker(std::shared_ptr<AudioClip> clip, float volume = 1.0f) {
    auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
    s->SetClip(std::move(clip));
    s->volume = volume;
    return s;
}
}  // namespace

TEST(AudioLimitsTest, ADelayedStartCountsGameTime) {
    Runtime rt;
    OpenAlAudioBackend* device = AudioSystem::Get().UseLoopback(kRate);
    ASSERT_NE(device, nullptr);
    AudioSource* s = Speaker(Tone(0.5f));

    // Slow motion: 0.1 s of game time takes 0.2 s, and the start falls on its own sample.
    Time::SetTimeScale(0.5f);
    s->PlayDelayed(0.1f);
    rt.Run(30);
    EXPECT_NEAR(FirstAudible(device->rendered()), 0.2 * kRate, 3);

    // Paused: the delayed start waits for as long as the pause lasts.
    s->Stop();
    device->ClearRendered();
    Time::SetTimeScale(0.0f);
    s->PlayDelayed(0.1f);
    rt.Run(60);
    EXPECT_TRUE(s->isPlaying());  // still waiting
    EXPECT_EQ(FirstAudible(device->rendered()), -1);
    Time::SetTimeScale(1.0f);
    rt.Run(12);
    EXPECT_NEAR(FirstAudible(device->rendered()), 1.1 * kRate, 3);
}

TEST(AudioLimitsTest, ASourceOutOfVoicesTakesTheVoiceOfAFinishedThenTheQuietestSource) {
    Runtime rt;
    AudioSystem::Get().UseSilent(3);
    AudioSource* done = Speaker(Tone(0.1f));
    AudioSource* loud = Speaker(Tone(5.0f), 1.0f);
    AudioSource* quiet = Speaker(Tone(5.0f), 0.2f);
    for (AudioSource* s : {done, loud, quiet})
        s->Play();
    rt.Run(12);  // `done` has finished but still holds its voice
    ASSERT_FALSE(done->isPlaying());

    AudioSource* next = Speaker(Tone(5.0f), 0.6f);
    next->Play();
    EXPECT_TRUE(next->isPlaying());
    EXPECT_EQ(done->voice(), -1);  // a finished source gives its voice first
    EXPECT_TRUE(loud->isPlaying());
    EXPECT_TRUE(quiet->isPlaying());

    AudioSource* last = Speaker(Tone(5.0f), 0.6f);
    last->Play();
    EXPECT_TRUE(last->isPlaying());
    EXPECT_FALSE(quiet->isPlaying());  // then the quietest sounding one
    EXPECT_TRUE(loud->isPlaying());
    EXPECT_TRUE(next->isPlaying());
    EXPECT_EQ(AudioSystem::Get().stolenVoices(), 2);

    // The robbed source plays again when asked, taking the voice of the quietest (equal
    // volumes: the oldest start).
    rt.Run(1);
    quiet->Play();
    EXPECT_TRUE(quiet->isPlaying());
    EXPECT_FALSE(next->isPlaying());
    EXPECT_TRUE(last->isPlaying());
}

TEST(AudioLimitsTest, ThreeHundredSoundsAtOnceOnTheDeviceAllStart) {
    Runtime rt;
    OpenAlAudioBackend* device = AudioSystem::Get().UseLoopback(kRate);
    ASSERT_NE(device, nullptr);
    auto clip = Tone(1.0f);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 300; ++i) {
        sources.push_back(Speaker(clip, 0.001f));
        sources.back()->Play();
        ASSERT_TRUE(sources.back()->isPlaying()) << "source " << i;
    }
    int sounding = 0;
    for (AudioSource* s : sources)
        sounding += s->isPlaying() ? 1 : 0;
    EXPECT_EQ(sounding, device->maxVoices());
    EXPECT_EQ(AudioSystem::Get().stolenVoices(), 300 - device->maxVoices());
    rt.Run(3);
    EXPECT_GT(FirstAudible(device->rendered()), -1);
}
