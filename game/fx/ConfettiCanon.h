#pragma once
// ConfettiCanon: fires its confetti after a delay: the firework sound (a little early, so the
// bang meets the burst), free copies of each confetti particle template at the template's place,
// and a white ring that rises 4 units along the cannon's up axis while it widens, a third slower
// than a plain ring.
//
// Units: seconds of game time; the templates are particle systems placed (and left idle) where
// the confetti should burst.
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "game/util/GameCommon.h"

namespace game {

class ConfettiCanon : public ComponentT<ConfettiCanon> {
public:
    template <class V>
    void Fields(V& v) {
        v("delay", delay);
        v("particles", particles);
    }
    float delay = 0.0f;
    std::vector<Ref<ParticleSystem>> particles;

    void Fire() { Fire(delay); }
    void Fire(float _delay);

    static constexpr float kSoundLead = 0.075f;    // the sound starts this much before the burst
    static constexpr float kRingSlowdown = 0.75f;  // ring timings are divided by this
    static constexpr float kRingRise = 4.0f;
    static constexpr float kRingRiseSeconds = 1.3333334f;

private:
    Routine FireAfter(float seconds);
};

}  // namespace game
