/*
 * Forwards each call to the current runtime's OfflinePublisher, which holds the handlers and the
 * connection state; nothing is stored here.
 */
#include "game/publisher/PlaneModeController.h"

#include "game/publisher/OfflinePublisher.h"

namespace game::Tamsor::Distribution {

void PlaneModeController::RegisterToInGameDisconnection(std::function<void()> onDisconnected,
                                                        std::function<void()> onReconnected) {
    OfflinePublisher::Get().RegisterDisconnection(std::move(onDisconnected), std::move(onReconnected));
}

void PlaneModeController::UnregisterFromInGameDisconnection() {
    OfflinePublisher::Get().UnregisterDisconnection();
}

void PlaneModeController::ToggleSimulatedDisconnection() {
    OfflinePublisher& layer = OfflinePublisher::Get();
    // Asks for the opposite of the current state, so each call is a real change and reaches the
    // handler registered for it.
    layer.SetConnectionLost(!layer.connectionLost());
}

bool PlaneModeController::IsDisconnected() {
    return OfflinePublisher::Get().connectionLost();
}

}  // namespace game::Tamsor::Distribution
