#pragma once
// Kills every tween acting on this object's transform when the object is disabled or destroyed,
// so a section (or an effect ring) that goes away leaves no tween writing to a dead transform.
#include "game/util/GameCommon.h"

namespace game {

class KillTweenOnDisable : public ComponentT<KillTweenOnDisable> {
public:
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace game
