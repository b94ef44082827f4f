#pragma once
// Stops the listed tween sequences when this component is disabled (also when its object is
// deactivated or handed back to the pool), so a pooled object never carries an earlier use's
// animation into its next one.
#include <vector>

#include "engine/tween/Sequence.h"
#include "game/util/GameCommon.h"

namespace game {

class SequenceKiller : public ComponentT<SequenceKiller> {
public:
    std::vector<Sequence> sequences;

    void OnDisable() override;
};

}  // namespace game
