/*
 * Puts one randomly picked row of boxes under this object, and hands the pick to its friends so
 * that those waking later place the same row instead of drawing their own.
 */
#include "game/endings/LootBoxPlacer.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "game/lines/RidableLine.h"

namespace game {

REGISTER_COMPONENT(LootBoxPlacer);

void LootBoxPlacer::Awake() {
    // Walks backwards because destroying a child at once shifts the indices of those after it.
    for (int i = transform()->childCount() - 1; i >= 0; --i) {
        GameObject* child = transform()->GetChild(i)->gameObject();
        if (child->name() == "Marker") DestroyImmediate(child);
    }
    if (!m_Chosen && !lootBoxHolders.empty()) {
        m_Chosen = lootBoxHolders[Random::Range(0, static_cast<int>(lootBoxHolders.size()))];
        for (const Ref<LootBoxPlacer>& other : friends)
            if (other) other->m_Chosen = m_Chosen;
    }
    if (!m_Chosen) return;
    m_Placed = Instantiate(m_Chosen, transform());
    if (!m_Placed || ridable) return;
    if (RidableLine* rail = m_Placed->GetComponent<RidableLine>()) DestroyImmediate(rail);
}

}  // namespace game
