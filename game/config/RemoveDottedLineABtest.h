#pragma once
// RemoveDottedLineABtest: on a dotted guide line over a flight. Without
// VisualConfig.ImproveDrawknifeVisibility the whole object is destroyed on its first frame.
#include "game/util/GameCommon.h"

namespace game {

class RemoveDottedLineABtest : public ComponentT<RemoveDottedLineABtest> {
public:
    void Start() override;
};

}  // namespace game
