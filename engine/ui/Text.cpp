/*
 * Connects the shared text layout to the graphic: it supplies the rectangle and raster size, and
 * copies the laid-out glyphs into the UI mesh. Methods that read info_ call EnsureLayout first, as
 * the layout may be out of date until then.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/ui/RectTransformUtility.h"

namespace engine {

Rect Text::LayoutRect() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->rect() : Rect();
}

float Text::RasterSize() const {
    // The absolute value keeps the size positive under a mirrored scale: font size 40 at a y scale
    // of -1.5 gives 60.
    return settings_.fontSize * std::fabs(transform()->lossyScale().y);
}

int Text::FindLinkAtPoint(Vector2 screenPoint) {
    EnsureLayout();
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, local))
        return -1;
    return info_.FindLinkAtPoint(local);
}

std::string Text::FindLinkIdAtPoint(Vector2 screenPoint) {
    int i = FindLinkAtPoint(screenPoint);
    return i >= 0 ? info_.linkInfo[i].id : std::string();
}

uint64_t Text::MeshKey() {
    // Must run before the key is read, so a pending change already counts in the value returned.
    EnsureLayout();
    return meshGeneration_;
}

void Text::PopulateMesh(UiMesh& mesh) {
    EnsureLayout();
    for (const MeshInfo& m : info_.meshInfo) {
        if (m.triangles.empty()) continue;
        UiMesh::Part& part = mesh.PartFor(UiTexture{m.texture.get(), nullptr});
        // Glyph indices start at 0 in each MeshInfo, but the part may already hold vertices, so
        // they are shifted by the count before the insert.
        auto base = static_cast<uint32_t>(part.positions.size());
        part.positions.insert(part.positions.end(), m.vertices.begin(), m.vertices.end());
        part.uvs.insert(part.uvs.end(), m.uvs.begin(), m.uvs.end());
        part.colors.insert(part.colors.end(), m.colors.begin(), m.colors.end());
        for (uint32_t i : m.triangles)
            part.indices.push_back(base + i);
    }
}

}  // namespace engine
