/*
 * Carries the state of the registered sources to the audio device once a frame and starts delayed
 * sources on time. The LateUpdate hook runs Update, which settles the listener pose, pushes
 * parameters through ApplyParameters, then moves clock_ and the backend forward together, halting
 * at each due start on the way. Delayed starts wait in pending_, at most one per source. A device
 * switch stops the sources, replaces backend_ and raises backendSerial_, so that voices from the
 * earlier device are recognised by their serial and skipped.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <tuple>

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
        Phase::LateUpdate,
        [this, &rt] { Update(rt.timeState().unscaledDeltaTime, rt.timeState().deltaTime); }, kAudioHookOrder);
}

AudioSystem::~AudioSystem() = default;

// Runs before backend_ is replaced, so the sources stop while their old voices still exist.
// Waiting starts are dropped, not moved to the next device.
void AudioSystem::ResetVoices() {
    pending_.clear();
    for (auto& s : sources_)
        if (AudioSource* src = s.get()) src->Stop();
}

bool AudioSystem::UseSystemDevice() {
    auto device = OpenAlAudioBackend::OpenSystem();
    // A failed open returns before the reset, so backend_, the sources and pending_ stay as they
    // were.
    if (!device) return false;
    ResetVoices();
    backend_ = std::move(device);
    ++backendSerial_;
    stolenVoices_ = 0;
    backend_->SetListenerGain(listenerVolume_);
    return true;
}

OpenAlAudioBackend* AudioSystem::UseLoopback(int sampleRate) {
    auto device = OpenAlAudioBackend::OpenLoopback(sampleRate);
    if (!device) return nullptr;
    ResetVoices();
    // The system keeps ownership; the returned pointer is good only until the next device switch.
    OpenAlAudioBackend* raw = device.get();
    backend_ = std::move(device);
    ++backendSerial_;
    stolenVoices_ = 0;
    backend_->SetListenerGain(listenerVolume_);
    return raw;
}

void AudioSystem::UseSilent(int maxVoices) {
    ResetVoices();
    backend_ = std::make_unique<SilentAudioBackend>(maxVoices);
    ++backendSerial_;
    stolenVoices_ = 0;
}

void AudioSystem::SetListenerVolume(float volume) {
    listenerVolume_ = std::max(volume, 0.0f);
    backend_->SetListenerGain(listenerVolume_);
}

void AudioSystem::SetListenerPose(Vector3 position, Quaternion rotation) {
    listenerPosition_ = position;
    listenerRotation_ = rotation;
    // Holds off the main camera for one Update, which clears the flag again, so a listener must
    // set its pose every frame.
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

// Replaces an earlier pending start of the same source. due is a point on the clock here: at clock
// 10, a delay of 0.5 gives 10.5.
void AudioSystem::Schedule(AudioSource* source, double delay) {
    CancelSchedule(source);
    pending_.push_back({Ref<AudioSource>(source), clock_ + std::max(delay, 0.0), false});
}

void AudioSystem::ScheduleGameTime(AudioSource* source, double delay) {
    CancelSchedule(source);
    // due is a remaining amount here, not a clock time; Update counts it down.
    pending_.push_back({Ref<AudioSource>(source), std::max(delay, 0.0), true});
}

bool AudioSystem::StealVoice(const AudioSource* requester) {
    AudioSource* victim = nullptr;
    auto key = [](const AudioSource* s) {
        bool sounding = s->isPlaying();
        // Tuples compare left to right and false sorts before true, so a silent source goes first
        // whatever its volume. Its volume entry is fixed at 0, leaving age to decide.
        return std::make_tuple(sounding, sounding ? Mathf::Clamp01(s->volume) : 0.0f, s->startedAt());
    };
    for (auto& ref : sources_) {
        AudioSource* s = ref.get();
        if (!s || s == requester || s->voice() < 0 || s->voiceSerial() != backendSerial_) continue;
        if (!victim || key(s) < key(victim)) victim = s;
    }
    if (!victim) return false;
    victim->ReleaseVoice();
    ++stolenVoices_;
    return true;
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
        // A voice is only an index, so one from an earlier device could match a different voice on
        // this one.
        if (!s || s->voice() < 0 || s->voiceSerial() != backendSerial_) continue;
        AudioBackend::Voice v = s->voice();
        backend_->SetGain(v, Mathf::Clamp01(s->volume));
        backend_->SetPitch(v, s->pitch);
        backend_->SetLoop(v, s->loop);
        Vector3 relative;
        float blend = Mathf::Clamp01(s->spatialBlend);
        // Blend shortens the offset: 10 units away at blend 0.5 is placed 5 units away.
        if (blend > 0) relative = toListener * (s->transform()->position() - listenerPosition_) * blend;
        backend_->SetPosition(v, relative);
    }
}

void AudioSystem::Update(double unscaledSeconds, double gameSeconds) {
    if (!poseSet_)
        if (Camera* cam = Camera::main()) {
            listenerPosition_ = cam->transform()->position();
            listenerRotation_ = cam->transform()->rotation();
        }
    poseSet_ = false;
    ApplyParameters();
    double seconds = std::max(unscaledSeconds, 0.0);
    double game = std::max(gameSeconds, 0.0);
    double end = clock_ + seconds;
    // This frame's starts, each on the audio clock. A game-time delay that ends inside the frame
    // is placed where that game instant falls in the frame's audio (the frame's game seconds are
    // spread evenly over its audio seconds); at time scale 0 no game time passes and nothing due
    // in game time starts.
    struct Start {
        double at;
        Ref<AudioSource> source;
    };
    std::vector<Start> starts;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->gameTime) {
            if (game > 0 && it->due < game) {
                // With 0.02 audio seconds and 0.01 game seconds in the frame, a due of 0.005 lands
                // 0.01 s after clock_. A due equal to game is left at 0 and starts with the next
                // frame that has game time.
                starts.push_back({clock_ + it->due * (seconds / game), it->source});
                it = pending_.erase(it);
                continue;
            }
            it->due -= game;
        } else if (it->due < end) {
            starts.push_back({std::max(it->due, clock_), it->source});
            it = pending_.erase(it);
            continue;
        }
        ++it;
    }
    // Starts at the same instant keep their order in pending_.
    std::stable_sort(starts.begin(), starts.end(),
                     [](const Start& a, const Start& b) { return a.at < b.at; });
    // Each due start falls on its own sample: play up to it, start, play on.
    for (const Start& s : starts) {
        if (s.at > clock_) {
            backend_->Advance(s.at - clock_);
            clock_ = s.at;
        }
        if (AudioSource* src = s.source.get()) src->StartNow();
    }
    backend_->Advance(end - clock_);
    // Set to end directly, so rounding in the partial steps does not build up.
    clock_ = end;
}

}  // namespace engine
