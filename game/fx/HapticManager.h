#pragma once
// HapticManager: every vibration of the game. It plays the platform's preset patterns, honours
// the persisted haptics switch ("hapticDisable", 1 = off; the first launch switches haptics off
// and marks "hapticInit") and arbitrates: a request is dropped while the quiet time left by an
// earlier request of equal or higher priority lasts, and vibrations are spaced by at least
// 1 / maxFrequency seconds (per platform: phones cannot take a vibration every frame).
//
// Units: game time seconds (quiet times freeze while the game is paused); frequencies are
// vibrations per second. Priorities used by the game: 10 taps, 20 wall broken, 50 loot box
// opened, 100 level completed / knife killed / challenge lock.
//
// Frame phases: Awake registers `instance`, runs the first-launch set-up and picks maxFrequency;
// callers vibrate from any update or callback.
#include "engine/platform/Haptics.h"
#include "game/util/GameCommon.h"

namespace game {

class HapticManager : public ComponentT<HapticManager> {
public:
    template <class V>
    void Fields(V& v) {
        v("maxFrequencyIOS", maxFrequencyIOS);
        v("maxFrequencyAndroid", maxFrequencyAndroid);
    }
    float maxFrequencyIOS = 100.0f;
    float maxFrequencyAndroid = 20.0f;

    float maxFrequency = Mathf::Infinity;  // chosen at creation for the running platform
    float timeToWait = 0.0f;               // end of the current quiet time (game time)
    int currenyPriority = 0;               // priority of the vibration that set it

    static HapticManager* instance;

    // The persisted switch; the haptic button and the settings panel toggle it.
    static bool hapticEnable();
    static void SetHapticEnable(bool enable);

    void Vibrate(HapticPattern preset, int priority = 10, float requestWait = 0.0f);
    void LightImpact(int priority = 10, float requestWait = 0.0f) {
        Vibrate(HapticPattern::LightImpact, priority, requestWait);
    }
    void MediumImpact(int priority = 10, float requestWait = 0.0f) {
        Vibrate(HapticPattern::MediumImpact, priority, requestWait);
    }
    void HeavyImpact(int priority = 10, float requestWait = 0.0f) {
        Vibrate(HapticPattern::HeavyImpact, priority, requestWait);
    }

    // Vibrations played since the process started (the run summary's haptics=).
    static int vibrationsPlayed;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
