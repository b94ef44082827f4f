#pragma once
// ParticleSystemController: a knife effect made of particle systems (its own and its children's,
// found at creation): fire and smoke along the knife's ring. Width sets the emitter radius,
// rotation the emitter's rotation, emission the particles per unit moved.
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "game/fx/FxController.h"

namespace game {

class ParticleSystemController : public ComponentT<ParticleSystemController, FxController> {
public:
    std::vector<Ref<ParticleSystem>> m_ParticleSystems;

    void SetWidth(float _Width) override;
    void SetRotation(Vector3 _Rotation) override;
    void SetEmission(int _Emission) override;
    void Activate() override;
    void DeActivate() override;

    void Awake() override;
};

}  // namespace game
