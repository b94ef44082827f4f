// Audio sources on OpenAL Soft's loopback device (samples mixed on demand, so the test reads the
// exact output) and on the silent device, which must keep the same time.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {
constexpr int kRate = 44100;

// 441 Hz at 44100 samples a second makes exactly 100 samples per cycle, and 0.5 s makes 22050
// samples. The amplitude must not exceed 1, or the peaks no longer fit into 16 bits.
std::shared_ptr<AudioClip> Tone(float seconds, float amplitude = 0.5f) {
    PcmData pcm;
    pcm.sampleRate = kRate;
    pcm.samples.resize(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < pcm.samples.size(); ++i)
        pcm.samples[i] =
            static_cast<int16_t>(std::lround(amplitude * 32767 * std::sin(2 * M_PI * 441 * i / kRate)));
    return std::make_shared<AudioClip>("tone", std::move(pcm));
}

// First and last output frame louder than the floor (left channel), or -1.
std::pair<int, int> Audible(const std::vector<float>& out, float floor = 1e-3f) {
    // The output is interleaved stereo, so frame f has its left sample at index f * 2. Silence
    // leaves both values at -1.
    int first = -1, last = -1;
    for (size_t f = 0; f * 2 < out.size(); ++f)
        if (std::fabs(out[f * 2]) > floor) {
            if (first < 0) first = static_cast<int>(f);
            last = static_cast<int>(f);
        }
    return {first, last};
}

// The bounds are in seconds: 0.05 to 0.2 covers about frames 2205 to 8820 of the left channel. The
// range must not be empty and must lie within the rendered output.
float Rms(const std::vector<float>& out, double from, double to) {
    double sum = 0;
    size_t a = static_cast<size_t>(from * kRate), b = static_cast<size_t>(to * kRate);
    for (size_t f = a; f < b; ++f)
        sum += out[f * 2] * out[f * 2];
    return static_cast<float>(std::sqrt(sum / (b - a)));
}

struct AudioScene {
    explicit AudioScene(bool loopback) {
        if (loopback) device = AudioSystem::Get().UseLoopback(kRate);
        source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    }
    // As a member the runtime is built before the constructor body runs, which needs it for
    // creating the speaker. The two pointers below own nothing.
    Runtime rt;
    OpenAlAudioBackend* device = nullptr;
    AudioSource* source = nullptr;
};
}  // namespace

TEST(AudioTest, PitchTwoPlaysTheClipInHalfTheTime) {
    AudioScene s(true);
    ASSERT_NE(s.device, nullptr);
    s.source->SetClip(Tone(0.5f));
    s.source->pitch = 2;
    s.source->Play();
    s.rt.Run(6);  // 0.1 s
    // time() is the position in the clip, not the time elapsed: 0.1 s at pitch 2 is 0.2 s of clip.
    EXPECT_NEAR(s.source->time(), 0.2f, 0.002f);
    // The clip ends after 0.5 / 2 = 0.25 s, between frame 14 and frame 16, so the checks on either
    // side pin the end down.
    s.rt.Run(8);  // 0.233 s
    EXPECT_TRUE(s.source->isPlaying());
    s.rt.Run(2);  // 0.267 s
    EXPECT_FALSE(s.source->isPlaying());
    // Reaching the end puts the position back to the start of the clip.
    EXPECT_EQ(s.source->time(), 0.0f);
    auto [first, last] = Audible(s.device->rendered());
    EXPECT_LE(first, 2);
    EXPECT_NEAR(last, 0.25 * kRate, 0.001 * kRate);
}

TEST(AudioTest, DelayedSourceStartsLate) {
    AudioScene s(true);
    ASSERT_NE(s.device, nullptr);
    s.source->SetClip(Tone(0.2f));
    // 0.11 s is 4851 samples, or 6.6 frames of 735, so the start falls in the middle of a frame.
    s.source->PlayDelayed(0.11f);
    s.rt.Run(3);
    EXPECT_TRUE(s.source->isPlaying());  // waiting counts as playing
    EXPECT_EQ(s.source->time(), 0.0f);
    s.rt.Run(30);
    EXPECT_FALSE(s.source->isPlaying());
    auto [first, last] = Audible(s.device->rendered());
    // The start falls on its own sample even though the frames are 735 samples long.
    EXPECT_NEAR(first, 0.11 * kRate, 3);
    // The delay of 0.11 s plus 0.2 s of clip ends at 0.31 s, which is sample 13671.
    EXPECT_NEAR(last, 0.31 * kRate, 0.001 * kRate);
}

TEST(AudioTest, VolumeScalesTheSamples) {
    AudioScene s(true);
    ASSERT_NE(s.device, nullptr);
    s.source->SetClip(Tone(2.0f));
    s.source->Play();
    s.rt.Run(12);  // 0.2 s at full volume
    s.source->volume = 0.5f;
    s.rt.Run(12);  // then half
    AudioListener::SetVolume(0.0f);
    s.rt.Run(12);  // then a silenced listener
    const auto& out = s.device->rendered();
    // Each window opens 0.05 s after the volume was set, which keeps the transition out of the
    // measurement.
    float full = Rms(out, 0.05, 0.2), half = Rms(out, 0.25, 0.4), muted = Rms(out, 0.45, 0.6);
    // The ratio below means something only if there was sound at all, so this comes first.
    EXPECT_GT(full, 0.1f);
    EXPECT_NEAR(half / full, 0.5f, 0.01f);
    EXPECT_LT(muted, 1e-4f);
}

TEST(AudioTest, SilentAndLoopbackDevicesKeepTheSameTime) {
    for (bool loopback : {false, true}) {
        SCOPED_TRACE(loopback ? "loopback" : "silent");
        AudioScene s(loopback);
        EXPECT_EQ(AudioSystem::Get().silent(), !loopback);
        auto clip = Tone(0.5f);
        s.source->SetClip(clip);
        EXPECT_NEAR(clip->length(), 0.5f, 1e-6f);

        s.source->pitch = 0.5f;
        s.source->Play();
        s.rt.Run(30);
        // 30 frames are 0.5 s, and at half pitch that is 0.25 s of clip. The next 6 frames at
        // pitch 2 add 0.2 s, which gives 0.45.
        EXPECT_NEAR(s.source->time(), 0.25f, 0.002f);
        s.source->pitch = 2.0f;  // pitch changes apply in the same frame's audio pass
        s.rt.Run(6);
        EXPECT_NEAR(s.source->time(), 0.45f, 0.002f);
        s.source->Pause();
        s.rt.Run(6);
        EXPECT_FALSE(s.source->isPlaying());
        EXPECT_NEAR(s.source->time(), 0.45f, 0.002f);
        s.source->UnPause();
        // The seek replaces the paused position: 0.1 plus 3 frames at pitch 2 gives 0.2. Another
        // 12 frames would add 0.4 s, past the end at 0.5, so the source stops.
        s.source->SetTime(0.1f);
        s.rt.Run(3);
        EXPECT_NEAR(s.source->time(), 0.2f, 0.002f);
        s.rt.Run(12);
        EXPECT_FALSE(s.source->isPlaying());

        // A loop wraps instead of ending; disabling stops it.
        s.source->loop = true;
        s.source->pitch = 1.0f;
        s.source->Play();
        s.rt.Run(36);  // 0.6 s
        EXPECT_TRUE(s.source->isPlaying());
        // 0.6 s into a loop of 0.5 s is 0.1 s into the second round.
        EXPECT_NEAR(s.source->time(), 0.1f, 0.002f);
        s.source->SetEnabled(false);
        EXPECT_FALSE(s.source->isPlaying());
    }
}

TEST(AudioTest, PositionalSourcesAreHeardFromTheMainCamera) {
    AudioScene s(true);
    ASSERT_NE(s.device, nullptr);
    // The camera looks down +x, so a source at +z (the world's forward) is on its left.
    GameObject* cam = GameObject::Create("Main Camera");
    // The tag makes this the main camera. The scene adds no listener of its own, so sound is heard
    // from here.
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    cam->transform()->SetEulerAngles({0, 90, 0});
    s.source->transform()->SetPosition({0, 0, 2});
    s.source->SetClip(Tone(1.0f));
    struct Case {
        float blend;
        bool leftLouder;
    };
    // Blend 1 places the sound in the world, while blend 0 ignores positions and must give both
    // ears the same.
    for (Case c : {Case{1.0f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.blend);
        s.source->spatialBlend = c.blend;
        // Clearing makes the second case measure its own output instead of the first case's.
        s.device->ClearRendered();
        s.source->Play();
        s.rt.Run(12);
        const auto& out = s.device->rendered();
        double left = 0, right = 0;
        // The first 2000 frames, about 45 ms, are skipped so that the onset doesn't count. 12
        // steps render 8820 frames, which leaves plenty to sum.
        for (size_t f = 2000; f * 2 + 1 < out.size(); ++f) {
            left += out[f * 2] * out[f * 2];
            right += out[f * 2 + 1] * out[f * 2 + 1];
        }
        // The sums are of squares, so a factor of 4 means at least twice the amplitude on the
        // left.
        if (c.leftLouder)
            EXPECT_GT(left, right * 4);
        else
            EXPECT_NEAR(left / right, 1.0, 0.01);
    }
}
