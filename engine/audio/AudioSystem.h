#pragma once
// AudioSystem: the runtime service behind audio sources. It owns the backend (silent until the
// desktop app asks for the system device, which falls back to silent when none opens; tests
// may use a loopback device) and, once a frame after LateUpdate, pushes every source's volume,
// pitch and position to it, starts delayed sources when their time comes and lets the frame's
// unscaled time pass on the device. Delayed starts fall on their exact sample on a loopback or
// silent device; a system device starts them in the frame they fall due.
//
// Clock: seconds of unscaled time the audio has advanced (time scale does not slow sound).
// Delays come in two kinds: ScheduleGameTime counts game (scaled) seconds, as the game's delays
// do, so a delayed start waits while the time scale is 0 (a paused game) and stretches with slow
// motion; Schedule counts audio-clock seconds (PlayScheduled).
//
// Voices: a device has a fixed number (OpenAL Soft: its mono sources, 255 by default). When a
// source needs one and none is left, the audio system takes it from another source instead of
// leaving the new one silent: first a source that is not sounding (finished or stopped, oldest
// first), else the quietest sounding one (the oldest of equally quiet ones). The robbed source
// is stopped and gets a voice again on its next play.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"

namespace engine {

class AudioSource;
class OpenAlAudioBackend;

class AudioSystem : public RuntimeService {
public:
    AudioSystem();
    ~AudioSystem() override;
    static AudioSystem& Get() { return Runtime::Current().Service<AudioSystem>(); }
    static AudioSystem* Find() {
        return Runtime::HasCurrent() ? Runtime::Current().FindService<AudioSystem>() : nullptr;
    }

    // Switch devices before any source plays (voices are not carried over).
    // The sound card; false (staying silent) when no device opens.
    bool UseSystemDevice();
    // A loopback device mixing at sampleRate; nullptr (staying silent) when unavailable.
    OpenAlAudioBackend* UseLoopback(int sampleRate = 44100);
    // The silent device, with as many voices as asked (fewer than a sound card's make tests short).
    void UseSilent(int maxVoices = SilentAudioBackend::kDefaultMaxVoices);

    AudioBackend& backend() { return *backend_; }
    // Moves on with every device switch, so voices made on an earlier device are never used.
    uint64_t backendSerial() const { return backendSerial_; }
    bool silent() const { return backend_->silent(); }
    double clock() const { return clock_; }

    // The listener: global gain and pose (world space). An enabled AudioListener sets the pose
    // each frame; without one the listener follows the main camera, and without that it stays
    // where it was last put (the origin at first).
    float listenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float volume);
    void SetListenerPose(Vector3 position, Quaternion rotation);
    Vector3 listenerPosition() const { return listenerPosition_; }
    Quaternion listenerRotation() const { return listenerRotation_; }

    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    // A start `delay` seconds of audio clock from now.
    void Schedule(AudioSource* source, double delay);
    // A start once `delay` seconds of game time have passed.
    void ScheduleGameTime(AudioSource* source, double delay);
    void CancelSchedule(AudioSource* source);
    bool IsScheduled(const AudioSource* source) const;

    // Frees a voice for `requester` by stopping another source (see Voices above); false when
    // no other source holds one.
    bool StealVoice(const AudioSource* requester);
    // Voices taken from other sources since the device was chosen.
    int stolenVoices() const { return stolenVoices_; }

    // The per-frame pass: the LateUpdate hook calls it with the frame's unscaled and scaled time.
    void Update(double unscaledSeconds, double gameSeconds);
    void Update(double seconds) { Update(seconds, seconds); }

private:
    void ApplyParameters();
    void ResetVoices();

    std::unique_ptr<AudioBackend> backend_;
    uint64_t backendSerial_ = 1;
    std::vector<Ref<AudioSource>> sources_;
    struct Pending {
        Ref<AudioSource> source;
        double due;  // audio clock time, or game seconds still to wait when gameTime
        bool gameTime;
    };
    std::vector<Pending> pending_;
    double clock_ = 0;
    float listenerVolume_ = 1.0f;
    Vector3 listenerPosition_;
    Quaternion listenerRotation_ = Quaternion::identity;
    bool poseSet_ = false;  // by a listener during this frame
    int stolenVoices_ = 0;
};

}  // namespace engine
