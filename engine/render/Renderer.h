#pragma once
// Base of every component that draws: an ordered material list and the draw items it hands to
// the render system for each camera. Registered with the render system while enabled and active.
//
// Shared vs own materials: sharedMaterial()/sharedMaterials() are the listed materials
// themselves, so editing one changes every renderer listing it. material()/materials() give this
// renderer its own copies, made on first access (named "<name> (Instance)") and kept from then
// on; assigning with SetMaterial makes the given material this renderer's own without copying.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Renderer : public Component {
public:
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // Slot 0, or nullptr when the list is empty.
    Material* sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0].get(); }
    std::shared_ptr<Material> sharedMaterialPtr() const {
        return materials_.empty() ? nullptr : materials_[0];
    }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    int materialCount() const { return static_cast<int>(materials_.size()); }

    // This renderer's own copy of slot 0 (nullptr when the list is empty).
    Material* material();
    std::vector<Material*> materials();
    void SetMaterial(std::shared_ptr<Material> material);

    // Lower draws first inside the same render queue (transparent effects layered by hand).
    int sortingOrder = 0;

    // World-space box around what this renderer draws, for culling and sorting.
    virtual Bounds worldBounds() const = 0;
    // Appends this renderer's draws as seen by one camera. Called from Phase::Render, once per
    // camera that can see the renderer's layer; camera-facing geometry is built here.
    virtual void Collect(const CameraView& view, std::vector<DrawItem>& out) = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    std::vector<std::shared_ptr<Material>> materials_;

private:
    std::shared_ptr<Material> OwnCopy(size_t slot);
    std::vector<bool> owned_;
};

}  // namespace engine
