#pragma once
// TrunkMenuInspector: a marker that authoring tools look for on trunks. No behaviour in the game.
#include "game/util/GameCommon.h"

namespace game {

class TrunkMenuInspector : public ComponentT<TrunkMenuInspector> {};

}  // namespace game
