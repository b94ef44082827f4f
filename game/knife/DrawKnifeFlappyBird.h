#pragma once
// DrawKnifeFlappyBird: the simpler knife variant: the physical knife with no carving controls.
// Taps jump it forward (or backward); it never tightens around a rail.
//
// Frame phases: Start subscribes to the controller's jump events; OnDisable drops them.
#include "game/knife/DrawKnifePhysics.h"

namespace game {

class DrawKnifeFlappyBird : public ComponentT<DrawKnifeFlappyBird, DrawKnifePhysics> {
public:
    void Start() override;
    void OnDisable() override;

private:
    Subscriptions m_Controls;
};

}  // namespace game
