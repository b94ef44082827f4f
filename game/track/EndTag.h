#pragma once
// Marks the joint where the next section starts. A direct child of the section root; its local
// pose is read by Section at creation and the object is then destroyed.
#include "game/util/GameCommon.h"

namespace game {

class EndTag : public ComponentT<EndTag> {};

}  // namespace game
