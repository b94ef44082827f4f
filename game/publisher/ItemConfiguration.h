#pragma once
// One entry of the shop's catalogue: a trunk skin (its bark material and the material of its cut
// ends), how it is shown in the shop (a name key, an icon and its tint) and which page of the
// catalogue sells it. `id` names the item in the saves, so it never changes once shipped.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/ui/Sprite.h"
#include "game/publisher/ShopTypes.h"

namespace Tamsor::Shop {

struct ItemConfiguration {
    std::string id;
    std::string nameKey;
    std::shared_ptr<engine::Sprite> icon;
    engine::Color iconColor = engine::Color::white;
    std::shared_ptr<engine::Material> material;
    std::shared_ptr<engine::Material> extremityMaterial;
    std::vector<ShopTag> tags;
    int page = 0;  // index into the catalogue's pages

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("nameKey", nameKey);
        v("icon", icon);
        v("iconColor", iconColor);
        v("material", material);
        v("extremityMaterial", extremityMaterial);
        v("tags", tags);
        v("page", page);
    }

    bool HasTag(ShopTag tag) const {
        for (ShopTag t : tags)
            if (t == tag) return true;
        return false;
    }
};

}  // namespace Tamsor::Shop
