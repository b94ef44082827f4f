/*
 * Imitates a sound device without making sound, so sources start, loop and end as game time
 * passes. Each voice is a slot with a clip, an offset in clip seconds and the playing and paused
 * flags, which are never both set. Between calls that set it, the offset moves only in Advance,
 * which also ends or wraps clips. Calls on an unused voice do nothing.
 */
#include <cmath>

#include "engine/audio/AudioBackend.h"

namespace engine {

SilentAudioBackend::State* SilentAudioBackend::Get(Voice v) {
    return v >= 0 && v < static_cast<int>(voices_.size()) && voices_[v].used ? &voices_[v] : nullptr;
}
const SilentAudioBackend::State* SilentAudioBackend::Get(Voice v) const {
    return v >= 0 && v < static_cast<int>(voices_.size()) && voices_[v].used ? &voices_[v] : nullptr;
}

AudioBackend::Voice SilentAudioBackend::CreateVoice() {
    // At the limit no slot is made and -1 is returned, as the OpenAL backend does when its sources
    // run out.
    if (used_ >= maxVoices_) return -1;
    ++used_;
    for (size_t i = 0; i < voices_.size(); ++i)
        if (!voices_[i].used) {
            voices_[i] = State{};
            voices_[i].used = true;
            return static_cast<Voice>(i);
        }
    voices_.push_back(State{});
    voices_.back().used = true;
    return static_cast<Voice>(voices_.size() - 1);
}

void SilentAudioBackend::DestroyVoice(Voice v) {
    if (State* s = Get(v)) {
        *s = State{};
        --used_;
    }
}

void SilentAudioBackend::SetClip(Voice v, const std::shared_ptr<AudioClip>& clip) {
    if (State* s = Get(v)) {
        s->clip = clip;
        s->playing = s->paused = false;
        s->offset = 0;
    }
}

void SilentAudioBackend::Play(Voice v, double offset) {
    State* s = Get(v);
    if (!s || !s->clip) return;
    s->playing = true;
    s->paused = false;
    // An offset at or past the end starts from 0: in a 3 s clip, 5 becomes 0 and 2 stays 2.
    s->offset = offset < s->clip->length() ? std::fmax(offset, 0.0) : 0.0;
}

void SilentAudioBackend::Pause(Voice v) {
    if (State* s = Get(v); s && s->playing) {
        // The offset is kept, so Resume goes on from the same place.
        s->playing = false;
        s->paused = true;
    }
}

void SilentAudioBackend::Resume(Voice v) {
    if (State* s = Get(v); s && s->paused) {
        s->playing = true;
        s->paused = false;
    }
}

void SilentAudioBackend::Stop(Voice v) {
    if (State* s = Get(v)) {
        s->playing = s->paused = false;
        s->offset = 0;
    }
}

bool SilentAudioBackend::IsPlaying(Voice v) const {
    const State* s = Get(v);
    return s && s->playing;
}
bool SilentAudioBackend::IsPaused(Voice v) const {
    const State* s = Get(v);
    return s && s->paused;
}
double SilentAudioBackend::Offset(Voice v) const {
    const State* s = Get(v);
    return s ? s->offset : 0.0;
}
void SilentAudioBackend::SetOffset(Voice v, double seconds) {
    // May land exactly on the length, which Advance treats as the end.
    if (State* s = Get(v); s && s->clip) s->offset = std::fmin(std::fmax(seconds, 0.0), s->clip->length());
}
void SilentAudioBackend::SetPitch(Voice v, float pitch) {
    if (State* s = Get(v)) s->pitch = ClampPitch(pitch);
}
void SilentAudioBackend::SetLoop(Voice v, bool loop) {
    if (State* s = Get(v)) s->loop = loop;
}

void SilentAudioBackend::Advance(double seconds) {
    for (State& s : voices_) {
        if (!s.used || !s.playing || !s.clip) continue;
        double length = s.clip->length();
        // Pitch scales the step: 0.5 s at pitch 2 uses up 1 s of clip.
        s.offset += seconds * s.pitch;
        if (s.offset < length) continue;
        if (s.loop && length > 0) {
            // Keeps the overshoot, even over several rounds: 2.4 in a 2 s loop becomes 0.4. The
            // length test above avoids fmod by zero, which gives NaN.
            s.offset = std::fmod(s.offset, length);
        } else {
            s.playing = false;
            s.offset = 0;
        }
    }
}

}  // namespace engine
