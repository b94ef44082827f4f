/*
 * Registers one callback that freezes game time and one that sets the scale to 1, whatever it was
 * before.
 */
#include "game/flow/PlaneModeFighterManager.h"

#include "game/publisher/PlaneModeController.h"

namespace game {

void PlaneModeFighterManager::Start() {
    Tamsor::Distribution::PlaneModeController::RegisterToInGameDisconnection(
        [] { Time::SetTimeScale(0.0f); }, [] { Time::SetTimeScale(1.0f); });
    m_Registered = true;
}

void PlaneModeFighterManager::OnDestroy() {
    // An object destroyed before Start has registered nothing to undo.
    if (m_Registered) Tamsor::Distribution::PlaneModeController::UnregisterFromInGameDisconnection();
}

}  // namespace game
