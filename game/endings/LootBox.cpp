/*
 * Collects the loot boxes under an object as handles; a null root gives an empty list.
 */
#include "game/endings/LootBox.h"

namespace game {

std::vector<Ref<LootBox>> LootBox::FindIn(const GameObject* root) {
    std::vector<Ref<LootBox>> boxes;
    if (!root) return boxes;
    for (LootBox* box : root->GetComponentsInChildren<LootBox>())
        boxes.emplace_back(box);
    return boxes;
}

}  // namespace game
