#pragma once
// ChallengeTrunkObstacle: a warning-striped trunk that takes the controls away: a knife whose ring
// closes inside it is released at once and the controls lock for 5 s (a warning vibration, and
// the trunk flashes white), so the player rides it open.
//
// Frame phases: Awake takes the rail and the renderer and builds the tube; Start subscribes to
// the rail's knife-inside event. The flash tweens the renderer's material (give each challenge
// trunk its own copy, or every trunk sharing the material flashes).
#include "engine/render/MeshRenderer.h"
#include "game/lines/RidableLine.h"
#include "game/util/GameCommon.h"

namespace game {

class ChallengeTrunkObstacle : public ComponentT<ChallengeTrunkObstacle> {
public:
    Ref<RidableLine> ridableLine;
    Ref<MeshRenderer> myRenderer;

    static constexpr float kLockSeconds = 5.0f;

    void OnKnifeInside(DrawKnifePhysics* knife);

    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    Subscription m_Inside;
};

}  // namespace game
