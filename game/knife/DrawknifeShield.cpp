#include "game/knife/DrawknifeShield.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace game {

REGISTER_COMPONENT(DrawknifeShield);

void DrawknifeShield::Start() {
    if (Transform* s = scaler.get()) s->SetLocalScale(Vector3::zero);
    // The spawn bursts keep their delay as one fixed value, so every pop looks the same.
    for (auto& p : spawnParticles)
        if (ParticleSystem* ps = p.get())
            ps->main.startDelay = MinMaxCurve(CurveMultiplier(ps->main.startDelay));
    for (auto& p : despawnParticles)
        if (ParticleSystem* ps = p.get())
            ps->main.startDelay = MinMaxCurve(CurveMultiplier(ps->main.startDelay) + 0.25f);
}

void DrawknifeShield::ActivateShield() {
    for (auto& p : spawnParticles)
        if (ParticleSystem* ps = p.get()) ps->Play();
    // The spawn sound at the shield's position and the bubble's oscillation start here once the
    // sound manager and the procedural motions land.
    Transform* s = scaler.get();
    if (!s) return;
    KillTweensOf(s);
    TweenLocalScale(s, Vector3::one, 0.4f).SetDelay(0.22f).SetEase(Ease::OutBack, 2.0f);
}

void DrawknifeShield::DeactivateShield() {
    for (auto& p : despawnParticles)
        if (ParticleSystem* ps = p.get()) ps->Play();
    // The despawn sound and the end of the oscillation go here with the sound manager and the
    // procedural motions.
    Transform* s = scaler.get();
    if (!s) return;
    KillTweensOf(s);
    TweenLocalScale(s, Vector3::zero, 0.4f).SetEase(Ease::InBack, 2.0f);
}

void DrawknifeShield::OnDisable() {
    if (Transform* s = scaler.get()) KillTweensOf(s);
}

}  // namespace game
