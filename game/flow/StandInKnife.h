#pragma once
// Development stand-in for the knife, carried by the start and revive sections until the knife
// itself exists: it registers as the main knife like a knife does (a second one removes itself),
// answers the level reset's calls, and once the run starts (the first jump) travels along +z at
// rail speed so the level streams past. It never digs, flips or dies.
#include "game/flow/LevelKnife.h"
#include "game/util/GameCommon.h"

namespace game {

class StandInKnife : public ComponentT<StandInKnife>, public LevelKnife {
public:
    template <class V>
    void Fields(V& v) {
        v("speed", speed);
    }
    float speed = 12.0f;  // scene units per second of game time, once running

    Transform* knifeTransform() const override { return transform(); }
    Transform* centerOfMass() const override { return transform(); }
    bool readyToJump() const override { return m_ReadyToJump; }
    void SetReadyToJump(bool ready) override { m_ReadyToJump = ready; }
    void StopPhysic() override { m_Running = false; }
    void DisableCollider(float, float) override {}
    bool StartInvulnerability(int, float) override { return false; }
    bool running() const { return m_Running; }

    void Awake() override;
    // Listens for the first jump.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool m_ReadyToJump = false;
    bool m_Running = false;
    Subscription m_Jump;
};

}  // namespace game
