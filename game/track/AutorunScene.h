#pragma once
// The development autorun scene (`--autorun SPEED`): a marker standing in for the knife rides
// along +z at SPEED units per second with a camera beside it and a light, over a track that
// starts with the start section (it drops in from above while growing) and then cycles through
// the body section templates, streaming them in ahead and dropping them behind. Built in the
// current runtime's active scene.
#include "game/util/GameCommon.h"

namespace game {

// Returns the marker.
GameObject* BuildAutorunScene(float speed);

}  // namespace game
