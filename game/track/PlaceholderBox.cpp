/*
 * Fills in whatever an object lacks to be drawn as a coloured box. Awake adds the missing filter
 * and renderer, then takes the mesh and material from the two caches.
 */
#include "game/track/PlaceholderBox.h"

#include <map>
#include <memory>
#include <tuple>

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace game {

REGISTER_COMPONENT(PlaceholderBox);

namespace {
// Weak caches: the shared resources live as long as some box uses them.
std::shared_ptr<Mesh> SharedCube() {
    static std::weak_ptr<Mesh> cache;
    std::shared_ptr<Mesh> mesh = cache.lock();
    // The pointer can still lock while the mesh is no longer alive, so both are tested before
    // reuse.
    if (!mesh || !mesh->alive()) {
        mesh = Primitives::Cube(1.0f);
        cache = mesh;
    }
    return mesh;
}

std::shared_ptr<Material> SharedMaterial(Color c) {
    static std::map<std::tuple<float, float, float, float>, std::weak_ptr<Material>> cache;
    // A new colour gets an empty slot here. Keys compare exact floats, so 0.62 and 0.621 give
    // separate materials.
    auto& slot = cache[{c.r, c.g, c.b, c.a}];
    std::shared_ptr<Material> m = slot.lock();
    if (!m || !m->alive()) {
        m = Material::Create("Lit", "Placeholder");
        m->SetColor(c);
        slot = m;
    }
    return m;
}
}  // namespace

void PlaceholderBox::Awake() {
    auto* filter = GetComponent<MeshFilter>();
    if (!filter) filter = gameObject()->AddComponent<MeshFilter>();
    // A mesh or material already set is kept.
    if (!filter->hasMesh()) filter->SetSharedMesh(SharedCube());
    auto* renderer = GetComponent<MeshRenderer>();
    if (!renderer) renderer = gameObject()->AddComponent<MeshRenderer>();
    if (!renderer->sharedMaterial()) renderer->SetSharedMaterial(SharedMaterial(color));
}

}  // namespace game
