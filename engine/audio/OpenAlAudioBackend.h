#pragma once
// The OpenAL Soft backend: one device and context, one source per voice, one buffer per clip
// (uploaded on first use, dropped once no one holds the clip). Sources are listener-relative
// and attenuate with inverse distance clamped between 1 and 500 scene units.
//
// Voices: the context's mono sources (ALC_MONO_SOURCES, 255 unless configured otherwise).
//
// A loopback device (ALC_SOFT_loopback) has no sound card behind it: it mixes only inside
// Advance, exactly as many frames as the seconds asked for, and keeps them (stereo floats) for
// tests to read.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class OpenAlAudioBackend : public AudioBackend {
public:
    // nullptr when no device opens.
    static std::unique_ptr<OpenAlAudioBackend> OpenSystem();
    static std::unique_ptr<OpenAlAudioBackend> OpenLoopback(int sampleRate = 44100);
    ~OpenAlAudioBackend() override;

    bool loopback() const { return loopback_; }
    int sampleRate() const { return sampleRate_; }
    // Loopback only: every frame mixed so far, interleaved left, right.
    const std::vector<float>& rendered() const { return rendered_; }
    void ClearRendered() { rendered_.clear(); }

    bool silent() const override { return false; }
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
    void SetGain(Voice v, float gain) override;
    void SetPitch(Voice v, float pitch) override;
    void SetLoop(Voice v, bool loop) override;
    void SetPosition(Voice v, Vector3 relativeToListener) override;
    void SetListenerGain(float gain) override;
    void Advance(double seconds) override;

private:
    OpenAlAudioBackend() = default;
    bool Init(void* device, bool loopback, int sampleRate);
    unsigned BufferFor(const std::shared_ptr<AudioClip>& clip);
    struct VoiceState {
        bool used = false;
        unsigned source = 0;
        std::shared_ptr<AudioClip> clip;
    };
    const VoiceState* Get(Voice v) const;

    void* device_ = nullptr;
    void* context_ = nullptr;
    void* renderSamples_ = nullptr;
    bool loopback_ = false;
    int sampleRate_ = 44100;
    int maxVoices_ = 255;
    int used_ = 0;
    double carry_ = 0;
    std::vector<float> rendered_;
    std::vector<VoiceState> voices_;
    std::map<uint64_t, std::pair<std::weak_ptr<AudioClip>, unsigned>> buffers_;
};

}  // namespace engine
