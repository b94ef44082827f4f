/*
 * Dresses a mesh in the materials of the selected shop items. Start subscribes to selection
 * changes and launches a routine that waits for the shop, then applies categories 0 and 1; later
 * selections go through the same Apply.
 */
#include "game/carving/MaterialLoader.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/publisher/Shop.h"

namespace game {

REGISTER_COMPONENT(MaterialLoader);

using Tamsor::Shop::Shop;
using Tamsor::Shop::ShopItem;

void MaterialLoader::Start() {
    m_Selection = Shop::selectionChanged.Subscribe(
        [this](ShopItem* item, bool selected) { OnSelectionChanged(item, selected); });
    if (!meshRenderer) meshRenderer = GetComponent<MeshRenderer>();
    StartRoutine(WaitForShop());
}

void MaterialLoader::OnDestroy() {
    m_Selection.Unsubscribe();
}

Routine MaterialLoader::WaitForShop() {
    while (!Shop::IsInit())
        co_await NextFrame();
    Apply(0);
    Apply(1);
}

void MaterialLoader::OnSelectionChanged(ShopItem* item, bool selected) {
    // The deselected item's event is ignored, as only a new selection brings materials to show.
    if (selected && item) Apply(Shop::GetCategoryIndex(item));
}

void MaterialLoader::Apply(int k) {
    MeshRenderer* renderer = meshRenderer.get();
    const ShopItem* item = Shop::GetSelectedItem(k);
    if (!renderer || !item) return;
    const auto& config = item->configuration();
    // Both materials are required, even for a category that uses just the first.
    if (!config.material || !config.extremityMaterial) return;
    std::vector<std::shared_ptr<Material>> materials = renderer->sharedMaterials();
    if (materials.empty()) return;
    const size_t last = materials.size() - 1;
    // The last slot is reserved for the extremity. With three slots, category 0 fills slots 0 and
    // 2 and category 1 fills slot 1; with two, category 1 changes nothing.
    if (k >= 0 && static_cast<size_t>(k) < last) materials[static_cast<size_t>(k)] = config.material;
    if (k == 0) materials[last] = config.extremityMaterial;
    renderer->SetSharedMaterials(std::move(materials));
}

}  // namespace game
