#pragma once
// NearMissCollector: on the knife; counts the near-miss markers collected in a row. A miss resets
// the count; three in a row earn the rainbow reward: three reward sections are inserted into the
// main track right after the current one, and while the knife rides them the scene turns to its
// night look. Markers hide while the reward waits for the knife (the state event).
//
// Frame phases: Awake subscribes to the markers' and the reward triggers' static events (they
// arrive from trigger messages after physics steps) and sets up the sky.
#include <memory>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/render/Material.h"
#include "game/hazards/NearMissState.h"
#include "game/util/GameCommon.h"

namespace game {

class FxManager;
class NearMiss;

class NearMissCollector : public ComponentT<NearMissCollector> {
public:
    template <class V>
    void Fields(V& v) {
        v("m_RewardSectionStart", m_RewardSectionStart);
        v("m_RewardSections", m_RewardSections);
        v("m_RewardSectionEnd", m_RewardSectionEnd);
        v("m_FxNearMissCollection", m_FxNearMissCollection);
        v("m_NightSkyBox", m_NightSkyBox);
        v("m_NightAmbientColor", m_NightAmbientColor);
        v("m_DayAmbientColor", m_DayAmbientColor);
    }
    std::shared_ptr<Template> m_RewardSectionStart;
    std::vector<std::shared_ptr<Template>> m_RewardSections;  // one is drawn for the middle
    std::shared_ptr<Template> m_RewardSectionEnd;
    std::shared_ptr<Template> m_FxNearMissCollection;  // burst at the knife, gone after 2 s
    std::shared_ptr<Material> m_NightSkyBox;           // sky material with a "_Blend" property
    Color m_NightAmbientColor;
    Color m_DayAmbientColor;

    // (the new state)
    static Event<NearMissState> OnNearMissRewardStateChanged;

    NearMissState nearMissState() const { return m_NearMissState; }
    void SetNearMissState(NearMissState state);
    int NearMissCollected = 0;  // collections in a row

    // Waits for the reward: three sections after the current one, the count back to 0.
    void TriggerReward();

    // The text a collection (n collected before it) or a miss (n in a row) shows; "" for none.
    static const char* CollectionText(int n);
    static const char* MissText(int n);

    void Awake() override;
    void OnDestroy() override;

private:
    void OnNearMissCollected(NearMiss* marker, bool collected);
    void OnNearMissReward(bool starting);
    void Say(const char* text, Vector3 at);
    // Every effect of the knife off; the knife's effect manager (nullptr without one).
    FxManager* KnifeEffectsOff();

    NearMissState m_NearMissState = NearMissState::Collecting;
    Subscriptions m_Events;
};

}  // namespace game
