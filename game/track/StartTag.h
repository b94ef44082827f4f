#pragma once
// Marks the joint where a section meets the section before it. A direct child of the section
// root; its local pose is read by Section at creation and the object is then destroyed.
#include "game/util/GameCommon.h"

namespace game {

class StartTag : public ComponentT<StartTag> {};

}  // namespace game
