#pragma once
// IncreaseSpeedABtest: with GameplayConfig.IncreaseDrawknifeSpeed on, the rail speed controller
// on this object drives the knife at newSpeed instead of speedToReplace. Only a controller set to
// exactly speedToReplace changes (12 is the standard rail speed; slow or fast rails keep theirs).
// Runs on its first frame.
#include "game/util/GameCommon.h"

namespace game {

class IncreaseSpeedABtest : public ComponentT<IncreaseSpeedABtest> {
public:
    template <class V>
    void Fields(V& v) {
        v("speedToReplace", speedToReplace);
        v("newSpeed", newSpeed);
    }
    float speedToReplace = 12.0f;  // units per second
    float newSpeed = 15.0f;

    void Start() override;
};

}  // namespace game
