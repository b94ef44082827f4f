#pragma once
// What the tracks copy their sections from. Interim: an inactive object tree in the scene, until
// the template module lands and sections come from template files.
#include "game/util/GameCommon.h"

namespace game {

using SectionTemplate = GameObject*;

}  // namespace game
