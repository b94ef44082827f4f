#pragma once
// BrokenSpiral: a shaving that broke off its trunk and flies free. The carving work fills in its
// body, collider and lifetime; rails only pass broken spirals on through their break event.
#include "game/util/GameCommon.h"

namespace game {

class BrokenSpiral : public ComponentT<BrokenSpiral> {};

}  // namespace game
