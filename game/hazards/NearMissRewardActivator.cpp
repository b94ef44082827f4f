/*
 * Hands a completed video to the knife's collector, hides the offer, then reports the result with
 * the button's name and the level. An uncompleted video goes straight to the report. Without a
 * knife, or without a collector when completed, the call ends before reporting.
 */
#include "game/hazards/NearMissRewardActivator.h"

#include <cstdint>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "game/flow/LevelManager.h"
#include "game/hazards/NearMissCollector.h"
#include "game/knife/DrawKnifePhysics.h"
#include "game/publisher/Zephrin.h"
#include "game/ui/MenuElement.h"

namespace game {

REGISTER_COMPONENT(NearMissRewardActivator);

void NearMissRewardActivator::ActivateNearMissReward(bool isCompleted) {
    DrawKnifePhysics* knife = DrawKnifePhysics::main();
    if (!knife) return;
    if (isCompleted) {
        auto* collector = knife->GetComponentInChildren<NearMissCollector>(true);
        if (!collector) return;
        collector->TriggerReward();
        if (MenuElement* element = GetComponent<MenuElement>()) element->Hide();
    }
    // Static because its address is passed to the tracking call, so the list outlives this
    // function.
    static const std::vector<int> providers{0, 1};
    const int level = LevelManager::instance ? LevelManager::instance->levelNumber() : 0;
    Zephrin::TrackCustomEvent("RV_Rainbow_Start",
                              {{"ButtonName", gameObject()->name()},
                               {"IsCompleted", isCompleted},
                               {"Level", static_cast<std::int64_t>(level)}},
                              nullptr, &providers);
}

}  // namespace game
