/*
 * Passes laid-out glyph quads on to the renderer on the same object. LateUpdate first refreshes
 * the layout, then the atlas texture, and rebuilds the quads only if meshVersion_ has moved since
 * they were last handed over.
 */
#include "engine/text/TextMesh3D.h"

#include "engine/core/GameObject.h"
#include "engine/render/TextMeshRenderer.h"
#include "engine/ui/BitmapTextures.h"

namespace engine {

TextMesh3D::TextMesh3D() {
    settings_.fontSize = 1.0f;
    settings_.horizontalAlignment = HorizontalAlignment::Center;
    settings_.verticalAlignment = VerticalAlignment::Middle;
}

void TextMesh3D::Awake() {
    if (!GetComponent<TextMeshRenderer>()) gameObject()->AddComponent<TextMeshRenderer>();
}

void TextMesh3D::LateUpdate() {
    PrepareMesh();
    auto* renderer = GetComponent<TextMeshRenderer>();
    if (!renderer || info_.meshInfo.empty()) return;
    const MeshInfo& glyphs = info_.meshInfo[0];
    // The atlas may have grown or gained glyphs for other texts: the texture follows each frame.
    if (glyphs.texture) {
        std::shared_ptr<Texture2D> atlas = BitmapTextures::Get().For(*glyphs.texture);
        if (renderer->atlas() != atlas) renderer->SetAtlas(atlas);
    }
    // Both counters start at 0; the first layout raises meshVersion_, so the first quads get
    // through.
    if (drawnVersion_ == meshVersion_) return;
    drawnVersion_ = meshVersion_;
    std::vector<GlyphQuad> quads(glyphs.vertices.size() / 4);
    for (size_t q = 0; q < quads.size(); ++q)
        for (size_t k = 0; k < 4; ++k) {
            quads[q].corners[k] = glyphs.vertices[q * 4 + k];
            quads[q].uvs[k] = glyphs.uvs[q * 4 + k];
            // A quad has a single colour, taken from its first corner.
            quads[q].color = glyphs.colors[q * 4];
        }
    renderer->SetQuads(quads);
}

Rect TextMesh3D::LayoutRect() const {
    // Puts the pivot at the local origin: size 20 by 5 with pivot 0.5, 0.5 starts at -10, -2.5.
    return Rect(-pivot_.x * rectSize_.x, -pivot_.y * rectSize_.y, rectSize_.x, rectSize_.y);
}

}  // namespace engine
