/*
 * Plays voices through OpenAL. OpenSystem and OpenLoopback open a device and pass it to Init,
 * which creates the context and closes the device again if that fails. A voice is an index into
 * voices_, whose slot holds an OpenAL source and the clip it plays; Get checks the index, so calls
 * on an unused voice do nothing. Clip data is uploaded by BufferFor and shared between voices
 * through buffers_. A system device plays on by itself, while a loopback device produces sound
 * only in Advance, which appends it to rendered_.
 */
#include "engine/audio/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
ALCdevice* Dev(void* p) {
    return static_cast<ALCdevice*>(p);
}
}  // namespace

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::OpenSystem() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    std::unique_ptr<OpenAlAudioBackend> b(new OpenAlAudioBackend());
    // Kept as the rate if the query writes nothing.
    ALCint rate = 44100;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    // Init has already closed the device and cleared device_ on failure, so destroying b here does
    // not close it twice.
    if (!b->Init(device, false, rate)) return nullptr;
    return b;
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::OpenLoopback(int sampleRate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        Log::Error("OpenAL loopback devices are not available");
        return nullptr;
    }
    // The loopback functions belong to an extension and are looked up at run time, so the pointer
    // can be null and is tested before the call.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    ALCdevice* device = open ? open(nullptr) : nullptr;
    if (!device) {
        Log::Error("Could not open an OpenAL loopback device");
        return nullptr;
    }
    std::unique_ptr<OpenAlAudioBackend> b(new OpenAlAudioBackend());
    if (!b->Init(device, true, sampleRate)) return nullptr;
    return b;
}

// Takes over the device: on failure it is closed here, on success the destructor closes it.
bool OpenAlAudioBackend::Init(void* device, bool loopback, int sampleRate) {
    device_ = device;
    loopback_ = loopback;
    sampleRate_ = sampleRate;
    ALCcontext* ctx = nullptr;
    if (loopback) {
        renderSamples_ = alcGetProcAddress(Dev(device), "alcRenderSamplesSOFT");
        // No HRTF and no limiter: the mix must stay a plain sum of the sources, so tests can
        // measure gains.
        const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                                ALC_STEREO_SOFT,
                                ALC_FORMAT_TYPE_SOFT,
                                ALC_FLOAT_SOFT,
                                ALC_FREQUENCY,
                                sampleRate,
                                ALC_HRTF_SOFT,
                                ALC_FALSE,
                                ALC_OUTPUT_LIMITER_SOFT,
                                ALC_FALSE,
                                0};
        ctx = alcCreateContext(Dev(device), attrs);
    } else {
        ctx = alcCreateContext(Dev(device), nullptr);
    }
    if (!ctx || !alcMakeContextCurrent(ctx) || (loopback && !renderSamples_)) {
        Log::Error("Could not create an OpenAL context");
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(Dev(device));
        device_ = nullptr;
        return false;
    }
    context_ = ctx;
    // Gain falls as 1 / distance with the reference distance of 1 set in CreateVoice: a source 4
    // units away plays at 0.25. Nearer than 1 it gets no louder, and beyond 500 no quieter.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    ALCint mono = 0;
    alcGetIntegerv(Dev(device), ALC_MONO_SOURCES, 1, &mono);
    // A device that reports no count leaves the default of maxVoices_ in place.
    if (mono > 0) maxVoices_ = mono;
    return true;
}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    if (!device_) return;
    for (auto& v : voices_)
        if (v.used) {
            alSourceStop(v.source);
            alDeleteSources(1, &v.source);
        }
    // Buffers go after the sources, because OpenAL refuses to delete a buffer still attached to a
    // source.
    for (auto& [id, entry] : buffers_)
        alDeleteBuffers(1, &entry.second);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(Dev(device_));
}

// Gives nullptr for a negative index, one past the end or a freed slot. Methods that change the
// slot use this as their check and then index voices_ themselves.
const OpenAlAudioBackend::VoiceState* OpenAlAudioBackend::Get(Voice v) const {
    return v >= 0 && v < static_cast<int>(voices_.size()) && voices_[v].used ? &voices_[v] : nullptr;
}

AudioBackend::Voice OpenAlAudioBackend::CreateVoice() {
    ALuint source = 0;
    // Clears any older error, so the check below reports on alGenSources alone.
    alGetError();
    alGenSources(1, &source);
    // Running out is expected when many sounds overlap: the caller takes a voice from another
    // source, so this is not worth an error line.
    if (alGetError() != AL_NO_ERROR) return -1;
    ++used_;
    // Positions are read as offsets from the listener, which is how AudioSystem sends them.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source, AL_REFERENCE_DISTANCE, 1.0f);
    alSourcef(source, AL_MAX_DISTANCE, 500.0f);
    VoiceState state;
    state.used = true;
    state.source = source;
    // Freed slots are filled first and voices_ never shrinks, so the indices of other voices stay
    // valid.
    for (size_t i = 0; i < voices_.size(); ++i)
        if (!voices_[i].used) {
            voices_[i] = state;
            return static_cast<Voice>(i);
        }
    voices_.push_back(state);
    return static_cast<Voice>(voices_.size() - 1);
}

void OpenAlAudioBackend::DestroyVoice(Voice v) {
    if (!Get(v)) return;
    VoiceState& s = voices_[v];
    alSourceStop(s.source);
    alDeleteSources(1, &s.source);
    // Also lets go of the clip; if that was its last holder, the next BufferFor call deletes its
    // buffer.
    s = VoiceState{};
    --used_;
}

unsigned OpenAlAudioBackend::BufferFor(const std::shared_ptr<AudioClip>& clip) {
    // Buffers of clips nobody holds any more can go (no source plays them).
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.first.expired()) {
            alDeleteBuffers(1, &it->second.second);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
    auto found = buffers_.find(clip->instanceId());
    if (found != buffers_.end()) return found->second.second;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const auto& data = clip->data();
    if (clip->channels() <= 2) {
        alBufferData(buffer, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, data.data(),
                     static_cast<ALsizei>(data.size() * sizeof(int16_t)), clip->frequency());
    } else {
        // More channels than OpenAL takes: mix down to mono.
        std::vector<int16_t> mono(clip->samples());
        int ch = clip->channels();
        for (int f = 0; f < clip->samples(); ++f) {
            int sum = 0;
            for (int c = 0; c < ch; ++c)
                sum += data[static_cast<size_t>(f) * ch + c];
            // The int sum has room for what int16_t lacks: four channels at 30000 add up to
            // 120000, and the average is 30000 again.
            mono[f] = static_cast<int16_t>(sum / ch);
        }
        alBufferData(buffer, AL_FORMAT_MONO16, mono.data(),
                     static_cast<ALsizei>(mono.size() * sizeof(int16_t)), clip->frequency());
    }
    // The map holds the clip weakly, so a cached buffer does not keep its clip alive.
    buffers_[clip->instanceId()] = {clip, buffer};
    return buffer;
}

void OpenAlAudioBackend::SetClip(Voice v, const std::shared_ptr<AudioClip>& clip) {
    if (!Get(v)) return;
    VoiceState& s = voices_[v];
    // OpenAL rejects a buffer change on a playing or paused source, so it is stopped first.
    // Detaching the old buffer also matters for BufferFor, which may delete it once s.clip has let
    // go of the old clip.
    alSourceStop(s.source);
    alSourcei(s.source, AL_BUFFER, 0);
    s.clip = clip;
    if (clip && clip->samples() > 0) alSourcei(s.source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
}

void OpenAlAudioBackend::Play(Voice v, double offset) {
    const VoiceState* s = Get(v);
    if (!s || !s->clip || s->clip->samples() == 0) return;
    // Rewinding puts the source back at frame 0, so an offset at or past the end simply plays from
    // the start. An offset of 0.5 s at 44100 Hz becomes frame 22050.
    alSourceRewind(s->source);
    auto frame = static_cast<ALint>(std::floor(offset * s->clip->frequency()));
    if (frame > 0 && frame < s->clip->samples()) alSourcei(s->source, AL_SAMPLE_OFFSET, frame);
    alSourcePlay(s->source);
}

void OpenAlAudioBackend::Pause(Voice v) {
    if (const VoiceState* s = Get(v); s && IsPlaying(v)) alSourcePause(s->source);
}

void OpenAlAudioBackend::Resume(Voice v) {
    // Limited to paused voices, since alSourcePlay on a stopped source would start it from the
    // beginning.
    if (const VoiceState* s = Get(v); s && IsPaused(v)) alSourcePlay(s->source);
}

void OpenAlAudioBackend::Stop(Voice v) {
    if (const VoiceState* s = Get(v)) alSourceStop(s->source);
}

bool OpenAlAudioBackend::IsPlaying(Voice v) const {
    const VoiceState* s = Get(v);
    if (!s) return false;
    ALint state = 0;
    alGetSourcei(s->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

bool OpenAlAudioBackend::IsPaused(Voice v) const {
    const VoiceState* s = Get(v);
    if (!s) return false;
    ALint state = 0;
    alGetSourcei(s->source, AL_SOURCE_STATE, &state);
    return state == AL_PAUSED;
}

double OpenAlAudioBackend::Offset(Voice v) const {
    const VoiceState* s = Get(v);
    if (!s || !s->clip) return 0.0;
    ALint frame = 0;
    alGetSourcei(s->source, AL_SAMPLE_OFFSET, &frame);
    // Seconds of clip, independent of pitch: frame 22050 at 44100 Hz is 0.5.
    return static_cast<double>(frame) / s->clip->frequency();
}

void OpenAlAudioBackend::SetOffset(Voice v, double seconds) {
    const VoiceState* s = Get(v);
    if (!s || !s->clip) return;
    auto frame = static_cast<ALint>(std::floor(std::fmax(seconds, 0.0) * s->clip->frequency()));
    // A time at or past the end is ignored and the position stays; a negative one goes to the
    // start.
    if (frame < s->clip->samples()) alSourcei(s->source, AL_SAMPLE_OFFSET, frame);
}

void OpenAlAudioBackend::SetGain(Voice v, float gain) {
    // OpenAL does not accept a negative gain.
    if (const VoiceState* s = Get(v)) alSourcef(s->source, AL_GAIN, std::fmax(gain, 0.0f));
}

void OpenAlAudioBackend::SetPitch(Voice v, float pitch) {
    if (const VoiceState* s = Get(v)) alSourcef(s->source, AL_PITCH, ClampPitch(pitch));
}

void OpenAlAudioBackend::SetLoop(Voice v, bool loop) {
    if (const VoiceState* s = Get(v)) alSourcei(s->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlAudioBackend::SetPosition(Voice v, Vector3 p) {
    // OpenAL is right-handed with the listener looking down -z; ours looks down +z.
    if (const VoiceState* s = Get(v)) alSource3f(s->source, AL_POSITION, p.x, p.y, -p.z);
}

void OpenAlAudioBackend::SetListenerGain(float gain) {
    alListenerf(AL_GAIN, std::fmax(gain, 0.0f));
}

void OpenAlAudioBackend::Advance(double seconds) {
    if (!loopback_ || seconds <= 0) return;
    // The fraction of a frame left over is carried to the next call, so many short steps add up to
    // the right length. At 44100 Hz, 1/64 s is 689.0625 frames: 689 are mixed each time, and the
    // sixteenth call mixes 690.
    double exact = seconds * sampleRate_ + carry_;
    auto frames = static_cast<ALCsizei>(std::floor(exact));
    carry_ = exact - frames;
    if (frames <= 0) return;
    size_t at = rendered_.size();
    // Two floats per frame, matching the stereo float format asked for in Init. The resize may
    // move the storage, so the write pointer is taken after it.
    rendered_.resize(at + static_cast<size_t>(frames) * 2);
    reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderSamples_)(Dev(device_), rendered_.data() + at, frames);
}

}  // namespace engine
