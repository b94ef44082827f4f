/*
 * Turns laid-out glyph quads into one mesh and submits it as a single draw item. SetAtlas and
 * SetQuads may be called in either order; SetAtlas or Collect, whichever runs first, creates the
 * material if none was assigned.
 */
#include "engine/render/TextMeshRenderer.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

REGISTER_COMPONENT(TextMeshRenderer);

void TextMeshRenderer::EnsureMaterial() {
    // SetMaterial marks the new material as this renderer's own, so material() will not clone it.
    if (materials_.empty() || !materials_[0]) SetMaterial(Material::Create("Text", "Text"));
}

void TextMeshRenderer::SetAtlas(std::shared_ptr<Texture> atlas) {
    atlas_ = std::move(atlas);
    EnsureMaterial();
    materials_[0]->SetMainTexture(atlas_);
}

void TextMeshRenderer::SetQuads(const std::vector<GlyphQuad>& quads) {
    geometry_.Clear();
    for (const GlyphQuad& q : quads) {
        int i[4];
        // Corners are added in their given order, which keeps the winding described in GlyphQuad.
        for (int k = 0; k < 4; ++k)
            i[k] = geometry_.Add(q.corners[static_cast<size_t>(k)], q.uvs[static_cast<size_t>(k)], q.color);
        geometry_.Quad(0, i[0], i[1], i[2], i[3]);
    }
    quadCount_ = static_cast<int>(quads.size());
    geometry_.ApplyTo(*mesh_);
    mesh_->SetSubMeshCount(1);
}

Bounds TextMeshRenderer::worldBounds() const {
    return TransformBounds(mesh_->bounds(), transform()->localToWorldMatrix());
}

void TextMeshRenderer::Collect(const CameraView& view, std::vector<DrawItem>& out) {
    if (quadCount_ == 0) return;
    EnsureMaterial();
    DrawItem item;
    item.mesh = mesh_.get();
    item.material = materials_[0].get();
    item.model = transform()->localToWorldMatrix();
    item.queue = item.material->renderQueue();
    // Measured to the centre of the world box, so the whole text has one sorting distance.
    item.distance = (worldBounds().center - view.position).magnitude();
    out.push_back(item);
}

}  // namespace engine
