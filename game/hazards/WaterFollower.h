#pragma once
// WaterFollower: keeps the scene's water surface with the main camera along x and z, so a plane
// of a few hundred units (and the deadly trigger under it) covers the view on an endless track;
// the height is the WaterLeveler's, the turn the object's own. Its centre stays `ahead` units in
// front of the camera along the track: transparent things are drawn from the farthest centre to
// the nearest, and a surface centred under the camera would be drawn over the texts and flames
// standing above it.
//
// Frame phases: LateUpdate, after the camera has framed the knife.
#include "game/util/GameCommon.h"

namespace game {

class WaterFollower : public ComponentT<WaterFollower> {
public:
    template <class V>
    void Fields(V& v) {
        v("ahead", ahead);
    }
    float ahead = 150.0f;  // scene units along +z
    void LateUpdate() override;
};

}  // namespace game
