#pragma once
// 3D text in the world: glyph quads laid out by the text module, drawn in the transparent queue
// with a font atlas. The text module (or any layout code) hands over the quads in the object's
// local space (scene units) plus the atlas texture; this component owns the quad mesh and the
// material and draws them like any mesh, facing wherever its transform faces.
//
//   auto* text = go->AddComponent<TextMeshRenderer>();
//   text->SetAtlas(font.atlas());           // Alpha8 coverage (or RGBA) texture
//   text->SetQuads(layout.quads());         // rebuilt when the text or its layout changes
//
// The default material is a "Text" one with the atlas as _MainTex and _Color white; the quads'
// own colours tint each glyph. SetSharedMaterial replaces it (keep the atlas in _MainTex).
#include <array>
#include <memory>
#include <vector>

#include "engine/render/DynamicGeometry.h"
#include "engine/render/Renderer.h"

namespace engine {

struct GlyphQuad {
    // Corners in local space, in this order: bottom-left, top-left, top-right, bottom-right (as
    // read); the quad is wound clockwise seen from the front, i.e. from -z for text in the XY
    // plane read with x to the right.
    std::array<Vector3, 4> corners;
    std::array<Vector2, 4> uvs;
    Color32 color = Color32(255, 255, 255, 255);
};

class TextMeshRenderer : public ComponentT<TextMeshRenderer, Renderer> {
public:
    void SetQuads(const std::vector<GlyphQuad>& quads);
    int quadCount() const { return quadCount_; }
    void SetAtlas(std::shared_ptr<Texture> atlas);
    const std::shared_ptr<Texture>& atlas() const { return atlas_; }
    // The quad mesh (local space, one sub-mesh), for code that edits vertices after layout.
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }

    Bounds worldBounds() const override;
    void Collect(const CameraView& view, std::vector<DrawItem>& out) override;

private:
    void EnsureMaterial();
    std::shared_ptr<Mesh> mesh_ = Mesh::Create("Text");
    std::shared_ptr<Texture> atlas_;
    DynamicGeometry geometry_;
    int quadCount_ = 0;
};

}  // namespace engine
