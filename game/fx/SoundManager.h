#pragma once
// SoundManager: every one-shot sound of the game. Playing a sound effect makes one short-lived
// player object per layer (a copy of audioSourceObject, a child of the manager named
// "SoundPlayer_<clip>") at a world position; each starts after its delay and is destroyed once
// its clip has played out. Repeats of a clip can be throttled to at most maxFrequency starts
// per second, and the persisted sound switch ("soundDisable", 1 = off) silences everything.
//
// Units: positions in world space; volume linear 0..1; pitch a speed factor; delays seconds of
// game time (a delayed sound waits while the game is paused); maxFrequency starts per second of
// the same clip (0 or less: no limit).
//
// Frame phases: created with the game scene (Awake registers `instance` and, with sound off,
// silences the listener for the whole run); callers play from any update or callback.
#include <memory>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/audio/AudioSource.h"
#include "game/fx/AudioSourceAndTime.h"
#include "game/fx/SoundEffect.h"
#include "game/util/GameCommon.h"

namespace game {

class SoundManager : public ComponentT<SoundManager> {
public:
    template <class V>
    void Fields(V& v) {
        v("audioSourceObject", audioSourceObject);
        v("fireWork", fireWork);
        v("breakWall", breakWall);
        v("throwSpiral", throwSpiral);
        v("fail", fail);
        v("lootBox", lootBox);
        v("lootBoxJackpot", lootBoxJackpot);
        v("coins", coins);
        v("jump", jump);
        v("unlock", unlock);
        v("bubble", bubble);
    }
    std::shared_ptr<Template> audioSourceObject;  // copied for every layer played
    std::shared_ptr<SoundEffect> fireWork;        // confetti cannon
    std::shared_ptr<SoundEffect> breakWall;       // wall broken
    std::shared_ptr<SoundEffect> throwSpiral;     // spiral thrown off
    std::shared_ptr<SoundEffect> fail;            // knife killed
    std::shared_ptr<SoundEffect> lootBox;         // not played by code (loot boxes carry their own)
    std::shared_ptr<SoundEffect> lootBoxJackpot;  // not played by code
    std::shared_ptr<SoundEffect> coins;           // coin collected, gold trunk coin
    std::shared_ptr<SoundEffect> jump;            // knife jump
    std::shared_ptr<SoundEffect> unlock;          // progress stage completed, multiplier paid
    std::shared_ptr<SoundEffect> bubble;          // not played by code

    static SoundManager* instance;

    // One entry per clip ever played, in order of first use; never shrinks.
    std::vector<AudioSourceAndTime> soundAndTimes;

    // The persisted switch; the settings panel reads and writes it.
    static bool soundEnable();
    static void SetSoundEnable(bool enable);

    // At the main camera's position, the players then following the camera (children of it).
    std::vector<AudioSource*> PlaySound(const SoundEffect* effect);
    // Every layer (volume and pitch multiplied, delays added); one entry per layer, nullptr for a
    // layer that did not play.
    std::vector<AudioSource*> PlaySound(const SoundEffect* effect, Vector3 position, float volume = 1.0f,
                                        float pitch = 1.0f, float delay = 0.0f, float maxFrequency = 0.0f);
    std::vector<AudioSource*> PlaySound(const std::shared_ptr<SoundEffect>& effect) {
        return PlaySound(effect.get());
    }
    std::vector<AudioSource*> PlaySound(const std::shared_ptr<SoundEffect>& effect, Vector3 position,
                                        float volume = 1.0f, float pitch = 1.0f, float delay = 0.0f,
                                        float maxFrequency = 0.0f) {
        return PlaySound(effect.get(), position, volume, pitch, delay, maxFrequency);
    }
    // One clip at the camera, following it.
    AudioSource* PlaySound(const std::shared_ptr<AudioClip>& clip);
    // One clip; nullptr when sound is off, the clip is missing or the start is throttled.
    AudioSource* PlaySound(const std::shared_ptr<AudioClip>& clip, Vector3 position, float volume = 1.0f,
                           float pitch = 1.0f, float delay = 0.0f, float maxFrequency = 0.0f);

    // Players made since the process started (the run summary's sounds=).
    static int playersCreated;

    void Awake() override;
    void OnDestroy() override;

private:
    // The players of a camera-form play become children of the camera, so they follow it.
    void FollowCamera(const std::vector<AudioSource*>& players);
};

}  // namespace game
