#pragma once
// WaterFollower: keeps the scene's water surface under the main camera along x and z, so a
// plane of a few hundred units (and the deadly trigger under it) covers the view on an endless
// track; the height is the WaterLeveler's, the turn the object's own.
//
// Frame phases: LateUpdate, after the camera has framed the knife.
#include "game/util/GameCommon.h"

namespace game {

class WaterFollower : public ComponentT<WaterFollower> {
public:
    void LateUpdate() override;
};

}  // namespace game
