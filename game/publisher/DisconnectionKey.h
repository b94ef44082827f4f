#pragma once
// Development key: F8 switches the publisher layer's simulated connection loss on and off, so the
// pause on a lost connection (and the notice the overlay shows) can be tried on a desktop. Keys
// are read only where a keyboard is present (not when running as a phone platform).
#include "game/util/GameCommon.h"

namespace game {

class DisconnectionKey : public ComponentT<DisconnectionKey> {
public:
    void Update() override;
};

}  // namespace game
