/*
 * Plays one clip and sets its volume from the playback position instead of a timer, so the fades
 * stay tied to the clip when the pitch changes. Play arms the fades and rewinds; Update shapes the
 * volume, calls the owner once for a successor and stops at the end.
 */
#include "game/fx/ContinuousSoundPlayer.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/fx/ContinuousSound.h"
#include "game/util/MyLib.h"

namespace game {

REGISTER_COMPONENT(ContinuousSoundPlayer);

void ContinuousSoundPlayer::Awake() {
    m_AudioSource.Reset(GetComponent<AudioSource>());
    continuousSound.Reset(GetComponentInParent<ContinuousSound>(true));
}

void ContinuousSoundPlayer::Start() {
    if (!continuousSound) continuousSound.Reset(GetComponentInParent<ContinuousSound>(true));
}

// Without a source or clip this is 0, which also brings the owner's shared fade down to 0.
float ContinuousSoundPlayer::maxFade() const {
    AudioSource* s = m_AudioSource.get();
    return s && s->clip() ? s->clip()->length() / 2.0f : 0.0f;
}

void ContinuousSoundPlayer::Play(float fadeIN, float fadeOUT) {
    durationFadeIN = fadeIN;
    durationFadeOUT = fadeOUT;
    // With both fades within half the clip, the rise is over before the fall begins.
    if (maxFade() < fadeIN || fadeOUT > maxFade()) Log::Error("EROOOOOOOORRR");
    stop = false;
    isFaddingIN = isFaddingOUT = false;
    AudioSource* s = m_AudioSource.get();
    if (!s) return;
    s->volume = 0.0f;
    s->SetTime(0.0f);
    s->Play();
}

void ContinuousSoundPlayer::Stop() {
    if (AudioSource* s = m_AudioSource.get()) s->Stop();
    isFaddingIN = isFaddingOUT = false;
    stop = true;
}

void ContinuousSoundPlayer::Update() {
    if (stop) return;
    AudioSource* s = m_AudioSource.get();
    ContinuousSound* owner = continuousSound.get();
    if (!s || !s->clip() || !owner) return;
    const float L = s->clip()->length();
    // A source that has reached the clip's end reads position 0 again: count that as the end.
    const float t = s->isPlaying() ? s->time() : L;
    const float v = Mathf::Clamp01(owner->volume);
    // With a 4 s clip, fades of 1 s and an owner volume of 0.8, t = 0.5 gives 0.4, t = 2 gives 0.8
    // and t = 3.5 gives 0.4 again.
    if (t < durationFadeIN) {
        isFaddingIN = true;
        s->volume = MyLib::MyLerp(0.0f, durationFadeIN, 0.0f, v, t);
    } else if (t >= L - durationFadeOUT) {
        isFaddingIN = false;
        s->volume = MyLib::MyLerp(L - durationFadeOUT, L, v, 0.0f, t);
        // The flag limits the handover to one per play; without it every frame of the fall would
        // start another player.
        if (!isFaddingOUT) {
            isFaddingOUT = true;
            owner->StartNewPlayer(this, durationFadeOUT);
        }
    } else {
        isFaddingIN = false;
        s->volume = v;
    }
    s->pitch = owner->pitch;
    // Comes after the handover, so a frame that jumps straight to the clip's end still starts the
    // next player first.
    if (t >= L) Stop();
}

}  // namespace game
