/*
 * Plays a clip through one backend voice per source, taken when playback is first asked for and
 * given back on disable. Play, PlayDelayed and PlayScheduled get the voice from EnsureVoice, then
 * either start it through StartNow or leave a pending start with AudioSystem. Calls that act on an
 * existing voice go through LiveBackend and skip the backend when there is none. Meanwhile
 * startTime_ holds the position for the next start.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// A voice number means something only to the backend that made it. Once the serial has moved on,
// the handle is stale and this gives nullptr, so the number can't reach an unrelated voice.
AudioBackend* AudioSource::LiveBackend() const {
    AudioSystem* sys = AudioSystem::Find();
    return sys && voice_ >= 0 && voiceSerial_ == sys->backendSerial() ? &sys->backend() : nullptr;
}

bool AudioSource::EnsureVoice() {
    AudioSystem& sys = AudioSystem::Get();
    if (voice_ >= 0 && voiceSerial_ == sys.backendSerial()) return true;
    AudioBackend& backend = sys.backend();
    if (backend.voiceCount() >= backend.maxVoices()) sys.StealVoice(this);
    voice_ = backend.CreateVoice();
    // The device may run out before its announced count (other contexts, driver limits).
    if (voice_ < 0 && sys.StealVoice(this)) voice_ = backend.CreateVoice();
    voiceSerial_ = sys.backendSerial();
    if (voice_ < 0) return false;
    // A new voice has no clip yet: SetClip on a source without a live voice only stores the clip.
    backend.SetClip(voice_, clip_);
    return true;
}

void AudioSource::ReleaseVoice() {
    if (AudioSystem* sys = AudioSystem::Find()) sys->CancelSchedule(this);
    if (AudioBackend* b = LiveBackend()) b->DestroyVoice(voice_);
    voice_ = -1;
    startTime_ = 0.0f;
}

// Setting the same clip again leaves playback running; a different one stops it and resets the
// start position.
void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
    if (AudioBackend* b = LiveBackend()) b->SetClip(voice_, clip_);
}

void AudioSource::Play() {
    if (!clip_) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on '", gameObject()->name(), "' cannot play while disabled");
        return;
    }
    AudioSystem& sys = AudioSystem::Get();
    sys.CancelSchedule(this);
    if (!EnsureVoice()) return;
    StartNow();
}

void AudioSource::PlayDelayed(float delay) {
    if (delay <= 0.0f) {
        Play();
        return;
    }
    if (!clip_ || !isActiveAndEnabled() || !EnsureVoice()) return;
    AudioSystem& sys = AudioSystem::Get();
    // Stops the voice directly, because Stop() would also reset startTime_ and lose a position set
    // with SetTime.
    sys.backend().Stop(voice_);
    sys.ScheduleGameTime(this, delay);
}

void AudioSource::PlayScheduled(double clockTime) {
    AudioSystem& sys = AudioSystem::Get();
    // At clock 12.0, a clockTime of 12.5 waits 0.5 seconds; one already past starts now.
    double delay = clockTime - sys.clock();
    if (delay <= 0) {
        Play();
        return;
    }
    if (!clip_ || !isActiveAndEnabled() || !EnsureVoice()) return;
    sys.backend().Stop(voice_);
    sys.Schedule(this, delay);
}

void AudioSource::StartNow() {
    AudioBackend* b = LiveBackend();
    if (!b) return;
    // The start uses this frame's settings even before the audio pass pushes them.
    b->SetGain(voice_, Mathf::Clamp01(volume));
    b->SetPitch(voice_, pitch);
    b->SetLoop(voice_, loop);
    b->Play(voice_, startTime_);
    startTime_ = 0.0f;
    if (AudioSystem* sys = AudioSystem::Find()) startedAt_ = sys->clock();
}

void AudioSource::Stop() {
    if (AudioSystem* sys = AudioSystem::Find()) sys->CancelSchedule(this);
    if (AudioBackend* b = LiveBackend()) b->Stop(voice_);
    startTime_ = 0.0f;
}

// A pending start is cancelled, not suspended: UnPause only resumes the voice and won't bring it
// back.
void AudioSource::Pause() {
    if (AudioSystem* sys = AudioSystem::Find()) sys->CancelSchedule(this);
    if (AudioBackend* b = LiveBackend()) b->Pause(voice_);
}

void AudioSource::UnPause() {
    if (AudioBackend* b = LiveBackend()) b->Resume(voice_);
}

bool AudioSource::isPlaying() const {
    AudioSystem* sys = AudioSystem::Find();
    if (sys && sys->IsScheduled(this)) return true;
    AudioBackend* b = LiveBackend();
    return b && b->IsPlaying(voice_);
}

float AudioSource::time() const {
    AudioBackend* b = LiveBackend();
    if (b && (b->IsPlaying(voice_) || b->IsPaused(voice_))) return static_cast<float>(b->Offset(voice_));
    return startTime_;
}

// For a 3 second clip 5 becomes 3, and without a clip the result is 0. An idle source keeps the
// value for its next start.
void AudioSource::SetTime(float seconds) {
    float length = clip_ ? clip_->length() : 0.0f;
    seconds = std::clamp(seconds, 0.0f, length);
    AudioBackend* b = LiveBackend();
    if (b && (b->IsPlaying(voice_) || b->IsPaused(voice_)))
        b->SetOffset(voice_, seconds);
    else
        startTime_ = seconds;
}

void AudioSource::OnEnable() {
    AudioSystem::Get().Register(this);
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
    ReleaseVoice();
    if (AudioSystem* sys = AudioSystem::Find()) sys->Unregister(this);
}

void AudioSource::OnDestroy() {
    // After OnDisable voice_ is -1, so LiveBackend gives nullptr and the voice isn't destroyed
    // twice.
    if (AudioBackend* b = LiveBackend()) b->DestroyVoice(voice_);
    voice_ = -1;
}

}  // namespace engine
