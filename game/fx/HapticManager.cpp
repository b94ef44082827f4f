/*
 * Filters vibration requests by the saved switch, by priority and by time before they reach the
 * platform. Vibrate compares each request with timeToWait and currenyPriority, which the last
 * accepted request left behind; Awake picks the maxFrequency that sets the shortest quiet time.
 */
#include "game/fx/HapticManager.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/platform/Application.h"
#include "engine/storage/Prefs.h"
#include "game/flow/MyConstants.h"

namespace game {

REGISTER_COMPONENT(HapticManager);

HapticManager* HapticManager::instance = nullptr;
int HapticManager::vibrationsPlayed = 0;

bool HapticManager::hapticEnable() {
    // The stored value is inverted, so a missing key reads as enabled; Awake therefore writes the
    // first-launch state explicitly.
    return Prefs::GetInt(MyConstants::SavedKeyNames::hapticDisable, 0) == 0;
}

void HapticManager::SetHapticEnable(bool enable) {
    Prefs::SetInt(MyConstants::SavedKeyNames::hapticDisable, enable ? 0 : 1);
}

void HapticManager::Awake() {
    instance = this;
    // Haptics stay off until the player turns them on; the marker keeps this to the first launch.
    if (Prefs::GetInt(MyConstants::SavedKeyNames::hapticInit, 0) == 0) {
        SetHapticEnable(false);
        Prefs::SetInt(MyConstants::SavedKeyNames::hapticInit, 1);
    }
    switch (Application::platform()) {
        case RuntimePlatform::Android:
            maxFrequency = maxFrequencyAndroid;
            break;
        case RuntimePlatform::IPhonePlayer:
            maxFrequency = maxFrequencyIOS;
            break;
        default:
            maxFrequency = Mathf::Infinity;
            break;
    }
}

void HapticManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void HapticManager::Vibrate(HapticPattern preset, int priority, float requestWait) {
    if (!hapticEnable()) return;
    const float now = Time::time();
    // At 20 per second, a priority 10 request at 1.00 s blocks others of priority 10 or less
    // through 1.05 s, while priority 20 still plays. With infinite frequency the wait is 0, yet an
    // equal request at the same game time is dropped.
    if (now <= timeToWait && currenyPriority >= priority) return;
    currenyPriority = priority;
    float minimumInterval = maxFrequency > 0.0f ? 1.0f / maxFrequency : 0.0f;
    timeToWait = now + std::max(requestWait, minimumInterval);
    ++vibrationsPlayed;
    Haptics::Play(preset);
}

}  // namespace game
