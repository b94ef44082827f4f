#pragma once
// AudioBackend: what the audio sources drive. Voices are numbered handles; one per AudioSource.
// Two implementations: OpenAL Soft (a system device, or a loopback device that renders samples
// only when asked, for tests) and a silent one that only keeps time, for runs with no sound
// device. Both keep the same clock: a playing voice moves through its clip at pitch seconds per
// second of Advance, stops (offset back to 0) at its end unless looping.
//
// Positions are relative to the listener, in our axes (x right, y up, z forward), scene units.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/math/Vector3.h"

namespace engine {

class AudioBackend {
public:
    using Voice = int;
    virtual ~AudioBackend() = default;

    virtual bool silent() const = 0;
    // How many voices may exist at once, and how many do.
    virtual int maxVoices() const = 0;
    virtual int voiceCount() const = 0;
    // -1 when the device has none left.
    virtual Voice CreateVoice() = 0;
    virtual void DestroyVoice(Voice v) = 0;
    virtual void SetClip(Voice v, const std::shared_ptr<AudioClip>& clip) = 0;
    // Starts from offset seconds into the clip.
    virtual void Play(Voice v, double offset) = 0;
    virtual void Pause(Voice v) = 0;
    virtual void Resume(Voice v) = 0;
    virtual void Stop(Voice v) = 0;
    virtual bool IsPlaying(Voice v) const = 0;
    virtual bool IsPaused(Voice v) const = 0;
    virtual double Offset(Voice v) const = 0;
    virtual void SetOffset(Voice v, double seconds) = 0;
    virtual void SetGain(Voice v, float gain) = 0;
    // Clamped to [0.01, 100].
    virtual void SetPitch(Voice v, float pitch) = 0;
    virtual void SetLoop(Voice v, bool loop) = 0;
    virtual void SetPosition(Voice v, Vector3 relativeToListener) = 0;
    virtual void SetListenerGain(float gain) = 0;
    // Lets seconds of playback pass (renders them on a loopback device; a system device plays
    // on its own and ignores this).
    virtual void Advance(double seconds) = 0;

    static float ClampPitch(float pitch) { return pitch < 0.01f ? 0.01f : (pitch > 100.0f ? 100.0f : pitch); }
};

// Keeps time without making sound. It offers as many voices as OpenAL Soft's default device, so
// headless runs run out (and steal) where a sound card would.
class SilentAudioBackend : public AudioBackend {
public:
    static constexpr int kDefaultMaxVoices = 255;
    explicit SilentAudioBackend(int maxVoices = kDefaultMaxVoices) : maxVoices_(maxVoices) {}
    bool silent() const override { return true; }
    int maxVoices() const override { return maxVoices_; }
    int voiceCount() const override { return used_; }
    Voice CreateVoice() override;
    void DestroyVoice(Voice v) override;
    void SetClip(Voice v, const std::shared_ptr<AudioClip>& clip) override;
    void Play(Voice v, double offset) override;
    void Pause(Voice v) override;
    void Resume(Voice v) override;
    void Stop(Voice v) override;
    bool IsPlaying(Voice v) const override;
    bool IsPaused(Voice v) const override;
    double Offset(Voice v) const override;
    void SetOffset(Voice v, double seconds) override;
    void SetGain(Voice, float) override {}
    void SetPitch(Voice v, float pitch) override;
    void SetLoop(Voice v, bool loop) override;
    void SetPosition(Voice, Vector3) override {}
    void SetListenerGain(float) override {}
    void Advance(double seconds) override;

private:
    struct State {
        bool used = false;
        std::shared_ptr<AudioClip> clip;
        bool playing = false, paused = false, loop = false;
        double offset = 0;
        float pitch = 1;
    };
    State* Get(Voice v);
    const State* Get(Voice v) const;
    std::vector<State> voices_;
    int maxVoices_;
    int used_ = 0;
};

}  // namespace engine
