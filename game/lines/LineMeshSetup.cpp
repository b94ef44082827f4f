#include "game/lines/LineMeshSetup.h"

#include <map>
#include <memory>
#include <tuple>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTextures.h"
#include "game/lines/LineMeshRenderer.h"

namespace game {

REGISTER_COMPONENT(LineMeshSetup);

namespace {

std::shared_ptr<Texture2D> LookTexture(LineLook look) {
    // Weak caches: a texture lives while some material uses it.
    static std::map<LineLook, std::weak_ptr<Texture2D>> cache;
    std::shared_ptr<Texture2D> texture = cache[look].lock();
    if (texture && texture->alive()) return texture;
    switch (look) {
        case LineLook::METAL:
            texture = ProceduralTextures::Metal();
            break;
        case LineLook::WOOD:
            texture = ProceduralTextures::Wood();
            break;
        case LineLook::WOOD_RINGS:
            texture = ProceduralTextures::WoodRings(ProceduralTextures::WoodSettings{});
            break;
        case LineLook::PLAIN:
            return nullptr;
    }
    cache[look] = texture;
    return texture;
}

std::shared_ptr<Material> SharedMaterial(const LineMaterialSlot& slot) {
    static std::map<std::tuple<int, float, float, float, float>, std::weak_ptr<Material>> cache;
    const Color c = slot.color;
    auto& entry = cache[{static_cast<int>(slot.look), c.r, c.g, c.b, c.a}];
    std::shared_ptr<Material> material = entry.lock();
    if (material && material->alive()) return material;
    material = Material::Create("Lit", "Line");
    material->SetColor(c);
    if (auto texture = LookTexture(slot.look)) material->SetMainTexture(texture);
    entry = material;
    return material;
}

}  // namespace

void LineMeshSetup::Awake() {
    bool added = false;
    if (!GetComponent<MeshFilter>()) {
        gameObject()->AddComponent<MeshFilter>();
        added = true;
    }
    auto* renderer = GetComponent<MeshRenderer>();
    if (!renderer) renderer = gameObject()->AddComponent<MeshRenderer>();
    std::vector<std::shared_ptr<Material>> list;
    list.reserve(materials.size());
    for (const LineMaterialSlot& slot : materials)
        list.push_back(SharedMaterial(slot));
    renderer->SetSharedMaterials(std::move(list));
    if (collider && !GetComponent<MeshCollider>()) {
        gameObject()->AddComponent<MeshCollider>()->SetIsTrigger(colliderIsTrigger);
        added = true;
    }
    auto* line = GetComponent<LineMeshRenderer>();
    if (added && line && !line->verticesMain().empty()) line->Refresh();
}

}  // namespace game
