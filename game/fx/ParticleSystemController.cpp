/*
 * Applies each call to all particle systems that Awake collected from this object and its
 * children. Until Awake has run the list is empty, so the shaping calls have no effect and
 * Activate only sets the flag.
 */
#include "game/fx/ParticleSystemController.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(ParticleSystemController);

void ParticleSystemController::Awake() {
    // Clearing first keeps a repeated call from listing a system twice.
    m_ParticleSystems.clear();
    for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>(true))
        m_ParticleSystems.emplace_back(ps);
}

void ParticleSystemController::SetWidth(float _Width) {
    // Entries can outlive their particle system, so each one is checked before use.
    for (auto& p : m_ParticleSystems)
        if (ParticleSystem* ps = p.get()) ps->shape.radius = _Width;
}

void ParticleSystemController::SetRotation(Vector3 _Rotation) {
    for (auto& p : m_ParticleSystems)
        if (ParticleSystem* ps = p.get()) ps->shape.rotation = _Rotation;
}

void ParticleSystemController::SetEmission(int _Emission) {
    for (auto& p : m_ParticleSystems)
        if (ParticleSystem* ps = p.get())
            ps->emission.SetRateOverDistanceMultiplier(static_cast<float>(_Emission));
}

void ParticleSystemController::Activate() {
    m_IsActive = true;
    // Child systems have their own entries in the list, so this loop reaches them directly.
    for (auto& p : m_ParticleSystems)
        if (ParticleSystem* ps = p.get()) ps->Play(false);
}

void ParticleSystemController::DeActivate() {
    m_IsActive = false;
    for (auto& p : m_ParticleSystems)
        if (ParticleSystem* ps = p.get()) ps->Stop(false);
}

}  // namespace game
