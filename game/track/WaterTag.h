#pragma once
// Marks the water height wanted while this section is the lowest on the track. A direct child of
// an AdvancedSection root; its local position is read at creation and the object is destroyed.
#include "game/util/GameCommon.h"

namespace game {

class WaterTag : public ComponentT<WaterTag> {};

}  // namespace game
