/*
 * Polls F8 in each update and, on a press, flips the connection state that the publisher layer
 * keeps.
 */
#include "game/publisher/DisconnectionKey.h"

#include "engine/input/Input.h"
#include "game/publisher/PlaneModeController.h"

namespace game {

void DisconnectionKey::Update() {
    if (Input::GetKeyDown(Key::F8)) Tamsor::Distribution::PlaneModeController::ToggleSimulatedDisconnection();
}

}  // namespace game
