#pragma once
// VerticalEnding: a ramp that sends the finish spiral up a pillar of stacked boxes. The boxes stay
// locked for good: this ending opens one itself. While the spiral rises, every coin box it passes
// lights up (the one passed before it pulses and fires its confetti); once it starts to fall, the
// highest coin box passed opens 0.25 s later and pays. The first box (the pillar's base) is passed
// but never opens. The ending completes 8 s after Init, or 3.5 s after the opening.
//
// Layout: the ending's trigger volume (around ramp and pillar, on this object) picks up the
// spiral's body; any body entering it is the one followed from then on (none if it carries no
// broken spiral), so the volume keeps clear of where the knife rides and waits. The holder's
// local z axis points up the pillar, boxes stacked along it.
// Remove sinks the pillar 100 units while it spins and slides the ramp 30 units to the right.
//
// Frame phases: the trigger after a physics step picks the spiral; FixedUpdate follows its
// height; Remove's motion is tweens on game time.
#include "engine/physics/Collider.h"
#include "game/carving/BrokenSpiral.h"
#include "game/endings/LootBoxCoin.h"
#include "game/endings/LootBoxEnding.h"

namespace game {

class VerticalEnding : public ComponentT<VerticalEnding, LootBoxEnding> {
public:
    template <class V>
    void Fields(V& v) {
        v("Ramp", Ramp);
        v("Pilar", Pilar);
        LootBoxEnding::Fields(v);
    }
    Ref<Transform> Ramp;
    Ref<Transform> Pilar;

    static constexpr float kCompleteDelay = 8.0f;

    // ---- Working state ----
    Ref<BrokenSpiral> brokenSpiral;  // the spiral being followed up the pillar
    int lootBoxReachedIndex = 0;     // boxes passed so far
    Ref<LootBoxCoin> lootBoxToOpen;  // the last coin box passed
    float boxHeight = 0.0f;          // top of the boxes passed, along the holder's z axis
    bool stop = false;

    void Init() override;
    void Remove() override;

    void FixedUpdate() override;
    void OnTriggerEnter(Collider* other) override;

protected:
    void OnLootBoxOpen(LootBox* box) override;
};

}  // namespace game
