/*
 * Runs the near-miss combo as a cycle of three states. Marker events raise or clear the count
 * while collecting, and the third collection inserts the reward sections and moves to waiting. The
 * reward triggers' static event then switches to the night look and the rewarding state, and later
 * back to day and collecting. Each state change is broadcast, which is how the markers learn when
 * to hide.
 */
#include "game/hazards/NearMissCollector.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelTrack.h"
#include "game/fx/BackgroundManager.h"
#include "game/fx/FxManager.h"
#include "game/fx/HapticManager.h"
#include "game/hazards/HazardStats.h"
#include "game/hazards/NearMiss.h"
#include "game/hazards/NearMissReward.h"
#include "game/ui/TextManager.h"

namespace game {

REGISTER_COMPONENT(NearMissCollector);

Event<NearMissState> NearMissCollector::OnNearMissRewardStateChanged;

// Takes the count before the collection, so the third one in a row passes 2 and gets "Rainbow
// Ready!".
const char* NearMissCollector::CollectionText(int n) {
    switch (n) {
        case 0:
            return "Rainbow x1!";
        case 1:
            return "Rainbow x2!";
        case 2:
            return "Rainbow Ready!";
        default:
            return "";
    }
}

const char* NearMissCollector::MissText(int n) {
    return n < 2 ? "Miss!" : "Combo Breaker!";
}

void NearMissCollector::SetNearMissState(NearMissState state) {
    // Stored before the event, so a listener that asks nearMissState() already gets the new value.
    m_NearMissState = state;
    OnNearMissRewardStateChanged.Invoke(state);
}

void NearMissCollector::Awake() {
    m_Events += NearMiss::OnNearMissCollected.Subscribe(
        [this](NearMiss* marker, bool collected) { OnNearMissCollected(marker, collected); });
    m_Events +=
        NearMissReward::OnNearMissReward.Subscribe([this](bool starting) { OnNearMissReward(starting); });
    if (Camera* camera = Camera::main()) camera->clearFlags = CameraClearFlags::Skybox;
    if (Material* sky = m_NightSkyBox.get()) sky->SetFloat("_Blend", 1.0f);
}

void NearMissCollector::OnDestroy() {
    m_Events.Clear();
}

FxManager* NearMissCollector::KnifeEffectsOff() {
    FxManager* fx = GetComponentInChildren<FxManager>(true);
    if (fx) fx->DeActivateAll();
    return fx;
}

void NearMissCollector::Say(const char* text, Vector3 at) {
    // An empty text, the default of CollectionText, spawns nothing.
    if (!*text) return;
    if (TextManager* texts = TextManager::instance)
        texts->SpawnText(text, Color::white, at + Vector3::forward * 2.0f, 1.0f, 0.0f, 10.0f, true);
}

void NearMissCollector::OnNearMissCollected(NearMiss* marker, bool collected) {
    // While a reward is waiting or being ridden, both collections and misses are ignored, so the
    // count stays at 0.
    if (m_NearMissState != NearMissState::Collecting || !marker) return;
    const Vector3 at = marker->transform()->position();
    if (!collected) {
        // The text is chosen before the reset because it depends on the lost count: 2 in a row
        // gives "Combo Breaker!", 0 or 1 gives "Miss!".
        Say(MissText(NearMissCollected), at);
        NearMissCollected = 0;
        KnifeEffectsOff();
        return;
    }
    const int n = NearMissCollected;
    NearMissCollected = n + 1;
    HazardStats::nearMisses += 1;
    Say(CollectionText(n), at);
    if (m_FxNearMissCollection) {
        GameObject* fx = Instantiate(m_FxNearMissCollection, transform()->position(), Quaternion::identity);
        Destroy(fx, 2.0f);
    }
    Destroy(marker->gameObject());
    // The old effect goes off before the next comes on: smoke after the first collection, fire
    // after the second, none after the third until the reward starts.
    if (FxManager* fx = KnifeEffectsOff()) {
        if (NearMissCollected == 1) fx->ActivateFx(FxTypes::Smoke);
        if (NearMissCollected == 2) fx->ActivateFx(FxTypes::Fire);
    }
    if (HapticManager* haptics = HapticManager::instance) haptics->MediumImpact(10, 0.0f);
    if (NearMissCollected > 2) TriggerReward();
}

void NearMissCollector::TriggerReward() {
    SetNearMissState(NearMissState::WaitingForReward);
    LevelManager* levels = LevelManager::instance;
    LevelTrack* track = levels ? levels->mainPath.get() : nullptr;
    if (track) {
        // Read once, before the insertions, so all three positions count from the same section.
        // With current section 4 they are 5, 6 and 7, in ascending order.
        const int current = track->currentSectionID();
        if (m_RewardSectionStart) track->Insert(m_RewardSectionStart, current + 1, nullptr, false);
        // An empty list skips the middle section, as there would be nothing to draw an index from.
        if (!m_RewardSections.empty()) {
            const int k = Random::Range(0, static_cast<int>(m_RewardSections.size()));
            track->Insert(m_RewardSections[static_cast<size_t>(k)], current + 2, nullptr, false);
        }
        if (m_RewardSectionEnd) track->Insert(m_RewardSectionEnd, current + 3, nullptr, false);
    }
    NearMissCollected = 0;
}

void NearMissCollector::OnNearMissReward(bool starting) {
    // The start event does not check the present state. Moving to Rewarding also brings the
    // markers back, as they hide only while waiting, but collecting them has no effect until the
    // end event.
    if (starting) {
        RenderSettings::SetAmbientLight(m_NightAmbientColor);
        if (BackgroundManager* backgrounds = BackgroundManager::instance)
            backgrounds->ActivateNightMode(3.0f, true);
        if (FxManager* fx = KnifeEffectsOff()) fx->ActivateFx(FxTypes::Rainbow);
        SetNearMissState(NearMissState::Rewarding);
        RenderSettings::SetFogDensity(0.008f);
        return;
    }
    if (BackgroundManager* backgrounds = BackgroundManager::instance)
        backgrounds->ActivateNightMode(3.0f, false);
    RenderSettings::SetAmbientLight(m_DayAmbientColor);
    KnifeEffectsOff();
    SetNearMissState(NearMissState::Collecting);
    RenderSettings::SetFogDensity(0.003f);
}

}  // namespace game
