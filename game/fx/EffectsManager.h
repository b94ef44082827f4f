#pragma once
// EffectsManager: the scene's one-off effects: expanding rings taken from the shared pool and
// the burst of splinters when a broken spiral is destroyed.
//
// Frame phases: Awake registers `instance`; callers create effects from any update or callback.
// Development: with a hardware keyboard, C makes a white ring 5 units behind the origin.
#include <memory>

#include "engine/assets/Template.h"
#include "game/fx/CircleLineEffect.h"
#include "game/util/GameCommon.h"

namespace game {

class EffectsManager : public ComponentT<EffectsManager> {
public:
    template <class V>
    void Fields(V& v) {
        v("circleLineEffectRef", circleLineEffectRef);
        v("m_SpiralDestructionRef", m_SpiralDestructionRef);
    }
    std::shared_ptr<Template> circleLineEffectRef;     // not used: rings come from the pool
    std::shared_ptr<Template> m_SpiralDestructionRef;  // root carries the burst's particle system

    static EffectsManager* instance;
    static constexpr const char* kCirclePoolName = "CircleLineEffect";

    // A white ring at position facing direction; nullptr when the pool has none to give.
    CircleLineEffect* CreateCircle(Vector3 position, Vector3 direction) {
        return CreateCircle(position, direction, Color::white);
    }
    // The ring takes the colour's red, green and blue; its authored alpha fade stays.
    CircleLineEffect* CreateCircle(Vector3 position, Vector3 direction, Color color);
    // Splinters where a broken spiral went: the emitter scaled to size / 5 and turned like the
    // spiral, thrown along its velocity (0.7 sideways and forward, 0.5 up); gone after 2 s.
    void CreateSpiralDestroyed(Vector3 _Position, Quaternion _Rotation, Vector3 _Size, Vector3 _Velocity);

    // Effects made since the process started (the run summary's effects=).
    static int effectsCreated;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace game
