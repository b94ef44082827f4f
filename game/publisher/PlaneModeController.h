#pragma once
// The publisher layer's in-game connection watcher. Offline there is no real connection to
// lose: a development key switches a simulated loss on and off, and each change calls the
// registered handler for it.
#include <functional>

namespace game::Tamsor::Distribution {

class PlaneModeController final {
public:
    PlaneModeController() = delete;

    // One registration; a new one replaces the old. Registering while the connection is lost
    // calls onDisconnected at once.
    static void RegisterToInGameDisconnection(std::function<void()> onDisconnected,
                                              std::function<void()> onReconnected);
    static void UnregisterFromInGameDisconnection();

    // Development: flips the simulated connection.
    static void ToggleSimulatedDisconnection();
    static bool IsDisconnected();
};

}  // namespace game::Tamsor::Distribution
