#pragma once
// The knife as the level flow sees it: the reset parks the old knife, steadies the new one, and
// the starter area waits until it is ready to jump. The knife implements this and keeps the
// registration of the main knife here in step with its own.
#include "game/util/GameCommon.h"

namespace game {

class LevelKnife {
public:
    virtual ~LevelKnife() = default;

    virtual Transform* knifeTransform() const = 0;
    // The transform the camera follows while playing.
    virtual Transform* centerOfMass() const = 0;
    virtual bool readyToJump() const = 0;
    virtual void SetReadyToJump(bool ready) = 0;
    virtual void StopPhysic() = 0;
    virtual void DisableCollider(float duration, float delay) = 0;
    // Carving knives: invulnerable for `sections` sections after `delay` seconds; true when this
    // knife can be. Other knives do nothing and answer false.
    virtual bool StartInvulnerability(int sections, float delay) = 0;

    // The registered main knife, or nullptr.
    static LevelKnife* Main();
    static void SetMain(LevelKnife* knife);
};

}  // namespace game
