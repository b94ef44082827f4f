/*
 * Keeps a material list and a parallel flag per slot saying whether that material already belongs
 * to this renderer. The shared setters clear flags, while material() and materials() go through
 * OwnCopy, which clones a slot once and then keeps returning that clone.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderSystem.h"

namespace engine {

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), false);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        owned_.assign(1, false);
        return;
    }
    materials_[0] = std::move(material);
    owned_.resize(materials_.size(), false);
    owned_[0] = false;
}

std::shared_ptr<Material> Renderer::OwnCopy(size_t slot) {
    // Subclasses can change materials_ directly, so the flags are brought to its length before
    // indexing; added slots start as shared.
    owned_.resize(materials_.size(), false);
    if (!materials_[slot]) return nullptr;
    if (!owned_[slot]) {
        materials_[slot] = materials_[slot]->Clone();
        owned_[slot] = true;
    }
    return materials_[slot];
}

Material* Renderer::material() {
    if (materials_.empty()) return nullptr;
    return OwnCopy(0).get();
}

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    for (size_t i = 0; i < materials_.size(); ++i)
        out.push_back(OwnCopy(i).get());
    return out;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // Must follow SetSharedMaterial, which makes sure slot 0 exists and clears its flag.
    owned_[0] = true;
}

void Renderer::OnEnable() {
    RenderSystem::Get().Register(this);
}
void Renderer::OnDisable() {
    RenderSystem::Get().Unregister(this);
}

}  // namespace engine
