/*
 * Shows and hides a bubble by tweening one scaler between zero and one, with particles, a sound
 * and an oscillation alongside. Start has to come before the first pop, because it hides the
 * scaler and rewrites the particles' delays. Without a scaler, the other effects still play.
 */
#include "game/knife/DrawknifeShield.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/fx/SoundManager.h"

namespace game {

REGISTER_COMPONENT(DrawknifeShield);

void DrawknifeShield::Start() {
    if (Transform* s = scaler.get()) s->SetLocalScale(Vector3::zero);
    // The spawn bursts keep their delay as one fixed value, so every pop looks the same.
    for (auto& p : spawnParticles)
        if (ParticleSystem* ps = p.get())
            ps->main.startDelay = MinMaxCurve(CurveMultiplier(ps->main.startDelay));
    // The 0.25 goes into the stored delay itself, so a second pass would add it again: 0.1 becomes
    // 0.35, then 0.6.
    for (auto& p : despawnParticles)
        if (ParticleSystem* ps = p.get())
            ps->main.startDelay = MinMaxCurve(CurveMultiplier(ps->main.startDelay) + 0.25f);
}

void DrawknifeShield::ActivateShield() {
    for (auto& p : spawnParticles)
        if (ParticleSystem* ps = p.get()) ps->Play();
    if (SoundManager* sounds = SoundManager::instance) sounds->PlaySound(spawnSound, transform()->position());
    if (Oscillation* o = oscillation.get()) o->Play();
    Transform* s = scaler.get();
    if (!s) return;
    // A pop out still under way would otherwise keep shrinking the same scale that this tween
    // grows.
    KillTweensOf(s);
    TweenLocalScale(s, Vector3::one, 0.4f).SetDelay(0.22f).SetEase(Ease::OutBack, 2.0f);
}

void DrawknifeShield::DeactivateShield() {
    for (auto& p : despawnParticles)
        if (ParticleSystem* ps = p.get()) ps->Play();
    if (SoundManager* sounds = SoundManager::instance)
        sounds->PlaySound(despawnSound, transform()->position());
    if (Oscillation* o = oscillation.get()) o->Stop();
    Transform* s = scaler.get();
    if (!s) return;
    KillTweensOf(s);
    TweenLocalScale(s, Vector3::zero, 0.4f).SetEase(Ease::InBack, 2.0f);
}

void DrawknifeShield::OnDisable() {
    if (Transform* s = scaler.get()) KillTweensOf(s);
}

}  // namespace game
