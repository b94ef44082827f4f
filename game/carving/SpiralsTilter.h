#pragma once
// SpiralsTilter: on a rail that carries a trunk, tilts the trunk's growing spirals about the
// trunk's axis as the finger slides sideways (235 degrees per screen width, the finger position
// at the start of a dig counting as neutral), so the player can swing shavings past hazards.
// Only with the remote tilt switch on; otherwise it removes itself on its first frame.
//
// Frame phases: Start subscribes (the knife's digging events, the controller's slide, its rail's
// enter and exit); the handlers set the holder's tilt target, which the holder smooths.
#include "game/util/GameCommon.h"

namespace game {

class RidableLine;
class DrawKnifePhysics;
class SpiralsHolder;

class SpiralsTilter : public ComponentT<SpiralsTilter> {
public:
    template <class V>
    void Fields(V& v) {
        v("smoothing", smoothing);
        v("ridableLine", ridableLine);
    }
    float smoothing = 0.25f;       // smooth time of the tilt, seconds
    Ref<RidableLine> ridableLine;  // its own rail (the one on its object when unset)

    float tilt = 0.0f;        // degrees from the current slide
    float tiltOffset = 0.0f;  // makes the slide at the start of a dig neutral
    bool isInit = false;

    void Start() override;
    void OnDisable() override;

    // The handlers, public for tests.
    void OnSlide(Vector2 slide, bool active);
    void OnKnifeStartDigging();
    void OnKnifeStopDigging();
    void OnLineEnter(RidableLine* newLine, RidableLine* oldLine, DrawKnifePhysics* knife);
    void OnLineExit(DrawKnifePhysics* knife);

private:
    SpiralsHolder* OwnHolder() const;
    void TiltTo(float t, float smoothTime);

    Subscriptions subscriptions_;
};

}  // namespace game
