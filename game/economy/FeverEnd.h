#pragma once
// FeverEnd: a trigger at the end of the stepped fever's reward section. When a collider whose
// object carries a Fever leaves it, that fever is completed (it resets at its next tick). Needs
// a trigger collider on the same object.
#include "game/util/GameCommon.h"

namespace engine {
class Collider;
}

namespace game {

class FeverEnd : public ComponentT<FeverEnd> {
public:
    void OnTriggerExit(Collider* other) override;
};

}  // namespace game
