/*
 * Turns the knife's trigger contacts into collected or missed events, and follows the collector's
 * state events to show or hide the marker.
 */
#include "game/hazards/NearMiss.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/hazards/NearMissCollector.h"
#include "game/knife/DrawKnifePhysics.h"
#include "game/lines/LineMeshRenderer.h"
#include "game/lines/RidableLine.h"

namespace game {

REGISTER_COMPONENT(NearMiss);

Event<NearMiss*, bool> NearMiss::OnNearMissCollected;

namespace {
bool CarriesKnife(const Collider* other) {
    return other && other->gameObject()->GetComponent<DrawKnifePhysics>();
}
}  // namespace

void NearMiss::Awake() {
    // Returning before the subscription keeps a switched-off marker hidden, since no later state
    // change can reactivate it.
    if (!RemoteConfigLoader::GameplayConfig.NearMiss) {
        gameObject()->SetActive(false);
        return;
    }
    if (LineMeshRenderer* ring = GetComponent<LineMeshRenderer>()) ring->Refresh();
    m_State = NearMissCollector::OnNearMissRewardStateChanged.Subscribe(
        [this](NearMissState state) { OnStateChanged(state); });
}

void NearMiss::OnDestroy() {
    m_State.Unsubscribe();
}

void NearMiss::OnStateChanged(NearMissState state) {
    gameObject()->SetActive(state != NearMissState::WaitingForReward);
}

void NearMiss::OnTriggerStay(Collider* other) {
    if (m_WasTriggered || !CarriesKnife(other)) return;
    DrawKnifePhysics* knife = DrawKnifePhysics::main();
    RidableLine* line = knife ? knife->currentRidableLine.get() : nullptr;
    // Checked on every stay message, so a knife that starts digging while already inside still
    // collects.
    if (!line || !line->isDigging) return;
    // Set before the event goes out: later stay messages cannot collect again, and leaving
    // afterwards is not reported as a miss.
    m_WasTriggered = true;
    OnNearMissCollected.Invoke(this, true);
}

void NearMiss::OnTriggerExit(Collider* other) {
    if (m_WasTriggered || !CarriesKnife(other)) return;
    OnNearMissCollected.Invoke(this, false);
}

}  // namespace game
