/*
 * Fires a burst in two parts: the sound is requested at once with its own delay, and a routine
 * waits, then copies the particle templates and sends up a ring from EffectsManager. If either
 * manager is absent, its part is left out and the rest still happens. Nothing blocks a second
 * firing during the wait; each call runs its own routine.
 */
#include "game/fx/ConfettiCanon.h"

#include "engine/assets/ActionRegistry.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/tween/TransformTweens.h"
#include "game/fx/EffectsManager.h"
#include "game/fx/SoundManager.h"
#include "game/track/KillTweenOnDisable.h"

namespace game {

REGISTER_COMPONENT(ConfettiCanon);
// The cast picks the overload that takes a delay, since Fire has two.
REGISTER_ACTION(ConfettiCanon, "Fire", static_cast<void (ConfettiCanon::*)(float)>(&ConfettiCanon::Fire));

void ConfettiCanon::Fire(float _delay) {
    // With a delay of 0.5 s the sound is asked for at 0.425 s.
    if (SoundManager* sound = SoundManager::instance)
        sound->PlaySound(sound->fireWork, transform()->position(), 1.0f, 1.0f + Random::Range(-0.2f, 0.2f),
                         _delay - kSoundLead);
    StartRoutine(FireAfter(_delay));
}

Routine ConfettiCanon::FireAfter(float seconds) {
    if (seconds > 0.0f) co_await WaitForSeconds(seconds);
    for (auto& ref : particles) {
        ParticleSystem* source = ref.get();
        if (!source) continue;
        Transform* t = source->transform();
        GameObject* copy = Instantiate(source->gameObject(), t->position(), t->rotation());
        if (!copy) continue;
        copy->SetName(source->gameObject()->name());
        if (ParticleSystem* ps = copy->GetComponent<ParticleSystem>()) {
            ps->Play();
            Destroy(copy, CurveMaximum(source->main.startLifetime));
        } else {
            Destroy(copy);
        }
    }
    EffectsManager* effects = EffectsManager::instance;
    CircleLineEffect* ring =
        effects ? effects->CreateCircle(transform()->position(), transform()->up()) : nullptr;
    if (!ring) co_return;
    // Dividing by 0.75 turns a 0.5 s duration into about 0.67 s. This must come before the ring's
    // first Update, when its play reads the timings.
    ring->Stretch(1.0f / kRingSlowdown);
    Transform* r = ring->transform();
    TweenPosition(r, r->position() + transform()->up() * kRingRise, kRingRiseSeconds).SetEase(Ease::OutExpo);
    // The ring is pooled, so it may still carry this component from an earlier firing.
    if (!ring->GetComponent<KillTweenOnDisable>()) ring->gameObject()->AddComponent<KillTweenOnDisable>();
}

}  // namespace game
