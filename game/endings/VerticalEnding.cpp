/*
 * Tracks a body's height along the stack of boxes and opens the last coin box passed once the body
 * falls. The trigger callback supplies the body, FixedUpdate moves an index and a running height
 * up the boxes, and `stop` ends the tracking, set either here or by the box-open callback.
 */
#include "game/endings/VerticalEnding.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TransformTweens.h"

namespace game {

REGISTER_COMPONENT(VerticalEnding);

void VerticalEnding::Init() {
    Complete(kCompleteDelay);
}

void VerticalEnding::OnTriggerEnter(Collider* other) {
    Rigidbody* body = other ? other->attachedRigidbody() : nullptr;
    if (!body) return;
    brokenSpiral = body->GetComponent<BrokenSpiral>();
}

void VerticalEnding::FixedUpdate() {
    if (stop || !brokenSpiral || !lootBoxesHolder) return;
    Rigidbody* body = brokenSpiral->rb();
    if (!body) return;
    const float h = lootBoxesHolder->InverseTransformPoint(body->position()).z;
    const int count = static_cast<int>(lootBoxes.size());
    // Catches up when one step clears several boxes: with lengths 2 and 3, h = 4 passes both (4 >
    // 0, then 4 > 2) and leaves boxHeight at 5. An empty entry adds no height but still advances
    // the index.
    while (h > boxHeight && lootBoxReachedIndex < count) {
        LootBox* box = lootBoxes[lootBoxReachedIndex].get();
        if (box) boxHeight += box->lenght();
        auto* coinBox = dynamic_cast<LootBoxCoin*>(box);
        if (lootBoxReachedIndex >= 1 && coinBox) {
            if (LootBoxCoin* passed = lootBoxToOpen.get()) {
                passed->Pulse();
                passed->FireConfettis(0.1f);
            }
            lootBoxToOpen = coinBox;
        }
        lootBoxReachedIndex += 1;
    }
    if (h > 0.0f && body->velocity().y < 0.0f && lootBoxToOpen) {
        lootBoxToOpen->OpenLootBox(0.25f);
        stop = true;
    }
}

void VerticalEnding::OnLootBoxOpen(LootBox*) {
    stop = true;
}

void VerticalEnding::Remove() {
    if (Transform* pillar = Pilar.get()) {
        TweenPosition(pillar, pillar->position() + Vector3::down * 100.0f, 2.0f).SetEase(Ease::InSine);
        TweenRotationEuler(pillar, Vector3(0.0f, 540.0f, 0.0f), 2.0f).SetEase(Ease::InSine);
    }
    if (Transform* ramp = Ramp.get())
        TweenPosition(ramp, ramp->position() + Vector3::right * 30.0f, 2.0f).SetEase(Ease::InSine);
}

}  // namespace game
