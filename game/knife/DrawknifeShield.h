#pragma once
// DrawknifeShield: the bubble around an invulnerable knife, a child of the knife. It pops in
// (particles, then the scaler grows to 1 with an overshoot) when the knife turns invulnerable and
// pops out when it stops being so; the knife calls it through SetShield.
//
// Frame phases: Start hides the bubble; Activate / Deactivate from the knife's invulnerability
// switch (any phase). Tweens run on game time.
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/fx/SoundEffect.h"
#include "game/util/GameCommon.h"
#include "game/util/Oscillation.h"

namespace game {

class DrawknifeShield : public ComponentT<DrawknifeShield> {
public:
    template <class V>
    void Fields(V& v) {
        v("scaler", scaler);
        v("oscillation", oscillation);
        v("spawnSound", spawnSound);
        v("despawnSound", despawnSound);
        v("spawnParticles", spawnParticles);
        v("despawnParticles", despawnParticles);
    }
    Ref<Transform> scaler;         // scaled from 0 to 1 to show the bubble
    Ref<Oscillation> oscillation;  // the bubble's wobble while shown (on an object below the scaler)
    std::shared_ptr<SoundEffect> spawnSound;
    std::shared_ptr<SoundEffect> despawnSound;
    std::vector<Ref<ParticleSystem>> spawnParticles;
    std::vector<Ref<ParticleSystem>> despawnParticles;

    // Pop in: spawn particles, then the scaler grows to 1 in 0.4 s after 0.22 s (out-back, 2).
    void ActivateShield();
    // Pop out: despawn particles (0.25 s later than authored), the scaler shrinks to 0 in 0.4 s.
    void DeactivateShield();

    // The scaler starts at zero; the despawn bursts start 0.25 s after their authored delay.
    void Start() override;
    // Stops the scaler's tweens.
    void OnDisable() override;
};

}  // namespace game
