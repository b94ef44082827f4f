/*
 * Arranges a row of boxes end to end and makes them act as a group. The list gathered during
 * layout drives everything after it: the staggered entrance, the shared lock and the marking of
 * the top prizes. Layout therefore has to run before Start, which Awake sees to.
 */
#include "game/endings/LootBoxHolder.h"

#include <algorithm>
#include <climits>

#include "engine/assets/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "game/endings/LootBoxCoin.h"

namespace game {

REGISTER_COMPONENT(LootBoxHolder);

void LootBoxHolder::Awake() {
    Layout();
}

void LootBoxHolder::Layout() {
    lootBoxes = LootBox::FindIn(gameObject());
    float along = 0.0f;
    float narrowest = Mathf::Infinity;
    for (const Ref<LootBox>& box : lootBoxes) {
        box->SetLocalPosition(Vector3::forward * along);
        // Lengths 1, 2 and 1 place the boxes at 0, 1 and 3 and leave a total of 4 for the rail's
        // end.
        along += box->lenght();
        narrowest = std::min(narrowest, box->width());
    }
    LineMeshRenderer* l = line.get();
    // An empty row leaves here, before the infinite starting width could become the rail's
    // thickness.
    if (!l || lootBoxes.empty()) return;
    l->scale = narrowest;
    l->positions.assign(2, LineMeshPosition{});
    l->positions[1].position = Vector3::forward * along;
}

void LootBoxHolder::Start() {
    if (LineMeshRenderer* l = line.get()) l->Refresh();
    for (size_t k = 0; k < lootBoxes.size(); ++k) {
        auto* box = dynamic_cast<LootBoxCoin*>(lootBoxes[k].get());
        if (!box) continue;
        // k counts fillers too, so a coin box at index 2 waits 0.75 s even when it is the first to
        // pop up.
        const float delay = static_cast<float>(k + 1) * 0.25f;
        Transform* t = box->transform();
        t->SetLocalScale(Vector3::zero);
        TweenLocalScale(t, 1.0f, 0.5f).SetEase(Ease::OutExpo).SetDelay(delay);
        box->Init(delay);
    }
    for (const Ref<LootBox>& box : lootBoxes)
        m_BoxOpenings += box->onOpen().Subscribe([this](LootBox* opened) { LockAllBoxes(opened); });
    // Starting from INT_MIN lets the first coin box set the mark whatever its amount.
    int highest = INT_MIN;
    for (const Ref<LootBox>& box : lootBoxes)
        if (auto* coin = dynamic_cast<LootBoxCoin*>(box.get())) highest = std::max(highest, coin->money);
    for (const Ref<LootBox>& box : lootBoxes)
        if (auto* coin = dynamic_cast<LootBoxCoin*>(box.get())) coin->isJackpot = coin->money == highest;
}

void LootBoxHolder::LockAllBoxes(LootBox*) {
    for (const Ref<LootBox>& box : lootBoxes)
        if (box) box->SetLocked(true);
}

void LootBoxHolder::OnDestroy() {
    m_BoxOpenings.Clear();
}

}  // namespace game
