/*
 * Feeds one shared value, `rate`, into the particle system. SetRate only tweens that value, and
 * LateUpdate turns whatever it has reached into emission, velocity and trail width each frame. The
 * two meet nowhere else, so a rate set directly takes effect on the next LateUpdate too.
 */
#include "game/fx/SpeedParticles.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/util/MyLib.h"

namespace game {

REGISTER_COMPONENT(SpeedParticles);

void SpeedParticles::Start() {
    // Played at once with no emission, so a later rise of `rate` shows without another Play call
    // on the system.
    if (ParticleSystem* ps = particle.get()) {
        ps->emission.SetRateOverTimeMultiplier(0.0f);
        ps->Play();
    }
}

void SpeedParticles::LateUpdate() {
    Transform* t = transform();
    // World axes, so a turning parent does not swing the lines: a parent at z 10 with distance 20
    // puts them at z 30.
    Vector3 origin = t->parent() ? t->parent()->position() : Vector3::zero;
    t->SetPosition(origin + Vector3::forward * distance);
    t->SetEulerAngles(Vector3::zero);
    ParticleSystem* ps = particle.get();
    if (!ps) return;
    const float emission = MyLib::Evaluate(particleEmissionRateBySpeed, rate, 0.0f, 1.0f, startRate, endRate);
    const float speed = MyLib::Evaluate(particleSpeedBySpeed, rate, 0.0f, 1.0f, startVelocity, endVelocity);
    const float size = MyLib::Evaluate(particleSizeBySpeed, rate, 0.0f, 1.0f, startSize, endSize);
    ps->emission.SetRateOverTimeMultiplier(emission);
    auto& vol = ps->velocityOverLifetime;
    vol.enabled = true;
    vol.space = ParticleSystemSimulationSpace::World;
    // World back is negative z, so a speed of 12 gives (0, 0, -12).
    const Vector3 back = Vector3::back * speed;
    vol.x = back.x;
    vol.y = back.y;
    vol.z = back.z;
    ps->trails.SetWidthOverTrailMultiplier(size);
}

void SpeedParticles::SetRate(float newRate, float duration, float delay) {
    // Two live tweens would both write `rate`, so the old one goes first.
    m_RateTween.Kill();
    m_RateTween = To(
                      this, [this] { return rate; }, [this](float r) { rate = r; }, newRate, duration)
                      .SetDelay(delay);
}

// The tween's callbacks hold a plain `this`; `rate` stays at the value reached.
void SpeedParticles::OnDisable() {
    m_RateTween.Kill();
}

}  // namespace game
