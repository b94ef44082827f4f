#pragma once
// MaterialLoader: dresses a trunk in the skin chosen in the shop. Category 0 (the bark) replaces
// the renderer's material 0 and the cut face (its last material); category 1 (the heartwood)
// replaces material 1. It applies both once the shop is ready and again whenever a skin is
// selected. An item without both of its materials changes nothing.
//
// Frame phases: Start subscribes to the shop's selection event and waits (a routine, frame by
// frame) until the shop is initialised.
#include "engine/render/MeshRenderer.h"
#include "game/util/GameCommon.h"

namespace Tamsor::Shop {
class ShopItem;
}

namespace game {

class MaterialLoader : public ComponentT<MaterialLoader> {
public:
    template <class V>
    void Fields(V& v) {
        v("meshRenderer", meshRenderer);
    }
    Ref<MeshRenderer> meshRenderer;  // the trunk's renderer; this object's when not set

    // Dresses the renderer with the selected item of category k.
    void Apply(int k);

    void Start() override;
    void OnDestroy() override;

private:
    Routine WaitForShop();
    void OnSelectionChanged(Tamsor::Shop::ShopItem* item, bool selected);

    Subscription m_Selection;
};

}  // namespace game
