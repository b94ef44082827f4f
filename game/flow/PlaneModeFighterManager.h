#pragma once
// Pauses the game while the device has lost its connection: the time scale goes to 0, which
// stops everything on scaled time (physics, tweens, timed waits), and back to 1 when the
// connection returns.
#include "game/util/GameCommon.h"

namespace game {

class PlaneModeFighterManager : public ComponentT<PlaneModeFighterManager> {
public:
    // Registers with the publisher layer's disconnection watcher.
    void Start() override;
    void OnDestroy() override;

private:
    bool m_Registered = false;
};

}  // namespace game
