#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {
// After the interface's pass and other LateUpdate hooks: the frame's volumes and poses are final.
constexpr int kAudioHookOrder = 2000;
}  // namespace

AudioSystem::AudioSystem() : backend_(std::make_unique<SilentAudioBackend>()) {
    Runtime& rt = Runtime::Current();
    rt.AddHook(
        Phase::LateUpdate, [this, &rt] { Update(rt.timeState().unscaledDeltaTime); }, kAudioHookOrder);
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::ResetVoices() {
    pending_.clear();
    for (auto& s : sources_)
        if (AudioSource* src = s.get()) src->Stop();
}

bool AudioSystem::UseSystemDevice() {
    auto device = OpenAlAudioBackend::OpenSystem();
    if (!device) return false;
    ResetVoices();
    backend_ = std::move(device);
    ++backendSerial_;
    backend_->SetListenerGain(listenerVolume_);
    return true;
}

OpenAlAudioBackend* AudioSystem::UseLoopback(int sampleRate) {
    auto device = OpenAlAudioBackend::OpenLoopback(sampleRate);
    if (!device) return nullptr;
    ResetVoices();
    OpenAlAudioBackend* raw = device.get();
    backend_ = std::move(device);
    ++backendSerial_;
    backend_->SetListenerGain(listenerVolume_);
    return raw;
}

void AudioSystem::UseSilent() {
    ResetVoices();
    backend_ = std::make_unique<SilentAudioBackend>();
    ++backendSerial_;
}

void AudioSystem::SetListenerVolume(float volume) {
    listenerVolume_ = std::max(volume, 0.0f);
    backend_->SetListenerGain(listenerVolume_);
}

void AudioSystem::SetListenerPose(Vector3 position, Quaternion rotation) {
    listenerPosition_ = position;
    listenerRotation_ = rotation;
    poseSet_ = true;
}

void AudioSystem::Register(AudioSource* source) {
    for (auto& s : sources_)
        if (s.get() == source) return;
    sources_.emplace_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
    CancelSchedule(source);
    sources_.erase(std::remove_if(sources_.begin(), sources_.end(),
                                  [&](const Ref<AudioSource>& s) { return !s || s.get() == source; }),
                   sources_.end());
}

void AudioSystem::Schedule(AudioSource* source, double delay) {
    CancelSchedule(source);
    pending_.push_back({Ref<AudioSource>(source), clock_ + std::max(delay, 0.0)});
}

void AudioSystem::CancelSchedule(AudioSource* source) {
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                  [&](const Pending& p) { return !p.source || p.source.get() == source; }),
                   pending_.end());
}

bool AudioSystem::IsScheduled(const AudioSource* source) const {
    for (auto& p : pending_)
        if (p.source.get() == source) return true;
    return false;
}

void AudioSystem::ApplyParameters() {
    backend_->SetListenerGain(listenerVolume_);
    Quaternion toListener = Quaternion::Inverse(listenerRotation_);
    for (auto& ref : sources_) {
        AudioSource* s = ref.get();
        if (!s || s->voice() < 0 || s->voiceSerial() != backendSerial_) continue;
        AudioBackend::Voice v = s->voice();
        backend_->SetGain(v, Mathf::Clamp01(s->volume));
        backend_->SetPitch(v, s->pitch);
        backend_->SetLoop(v, s->loop);
        Vector3 relative;
        float blend = Mathf::Clamp01(s->spatialBlend);
        if (blend > 0) relative = toListener * (s->transform()->position() - listenerPosition_) * blend;
        backend_->SetPosition(v, relative);
    }
}

void AudioSystem::Update(double seconds) {
    if (!poseSet_)
        if (Camera* cam = Camera::main()) {
            listenerPosition_ = cam->transform()->position();
            listenerRotation_ = cam->transform()->rotation();
        }
    poseSet_ = false;
    ApplyParameters();
    if (seconds < 0) seconds = 0;
    double end = clock_ + seconds;
    std::stable_sort(pending_.begin(), pending_.end(),
                     [](const Pending& a, const Pending& b) { return a.due < b.due; });
    // Each due start falls on its own sample: play up to it, start, play on.
    while (!pending_.empty() && pending_.front().due < end) {
        Pending p = pending_.front();
        pending_.erase(pending_.begin());
        if (p.due > clock_) {
            backend_->Advance(p.due - clock_);
            clock_ = p.due;
        }
        if (AudioSource* s = p.source.get()) s->StartNow();
    }
    backend_->Advance(end - clock_);
    clock_ = end;
}

}  // namespace engine
