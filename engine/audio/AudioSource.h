#pragma once
// AudioSource: plays one clip at a time. volume (0..1) and pitch (a speed factor: 2 plays an
// octave up in half the time) may change every frame; they reach the device in the audio pass
// after LateUpdate. spatialBlend 0 plays flat (as if at the listener), 1 at the object's world
// position relative to the listener, in between part way.
//
// isPlaying: from Play / PlayDelayed until Stop, Pause or the clip's end (a delayed source
// counts as playing while it waits). time: seconds into the clip; 0 while waiting and after the
// end; writable (seeks while playing, sets the start point otherwise). Disabling the component
// stops it and gives its device voice back.
//
// When the device has no voice left, playing takes one from another source (AudioSystem.h).
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public ComponentT<AudioSource> {
public:
    template <class V>
    void Fields(V& v) {
        v("clip", clip_);
        v("volume", volume);
        v("pitch", pitch);
        v("loop", loop);
        v("playOnAwake", playOnAwake);
        v("spatialBlend", spatialBlend);
    }

    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    float spatialBlend = 0.0f;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Stops the source when the clip changes.
    void SetClip(std::shared_ptr<AudioClip> clip);

    void Play();
    // Starts after delay seconds of game (scaled) time: it waits while the time scale is 0.
    void PlayDelayed(float delay);
    // Starts at the given audio clock time (AudioSystem::clock()); a past time starts now.
    void PlayScheduled(double clockTime);
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    float time() const;
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Used by the audio system.
    AudioBackend::Voice voice() const { return voice_; }
    uint64_t voiceSerial() const { return voiceSerial_; }
    void StartNow();
    // The audio clock time of the last start (-1 before the first).
    double startedAt() const { return startedAt_; }
    // Stops and hands the device voice back; the next play takes a new one.
    void ReleaseVoice();

private:
    bool EnsureVoice();
    // The device the voice lives on, or nullptr when it is gone or there is no voice.
    AudioBackend* LiveBackend() const;

    std::shared_ptr<AudioClip> clip_;
    AudioBackend::Voice voice_ = -1;
    uint64_t voiceSerial_ = 0;  // the device the voice belongs to (AudioSystem::backendSerial)
    float startTime_ = 0.0f;
    double startedAt_ = -1.0;
};

}  // namespace engine
