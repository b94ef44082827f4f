#pragma once
// The development autorun scene (`--autorun SPEED`): a track that starts with the start section
// (it drops in from above while growing) and then cycles through the body section templates,
// streaming them in ahead and dropping them behind; once the start section has arrived, a marker
// rides along +z at SPEED units per second carrying the start section's knife (AutorunMarker),
// with a camera above it and a light. The track reports its sections and the travelled
// distance (RunMeter). Built in the current runtime's active scene.
#include "game/util/GameCommon.h"

namespace game {

// Returns the marker.
GameObject* BuildAutorunScene(float speed);

}  // namespace game
