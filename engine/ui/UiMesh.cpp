/*
 * Collects vertices and indices into one part per texture. A caller gets a part from PartFor, then
 * adds vertices or quads to it; positions, uvs and colors must grow together, because an index
 * addresses all three.
 */
#include "engine/ui/UiMesh.h"

namespace engine {

UiMesh::Part& UiMesh::PartFor(UiTexture texture) {
    // Tries the last part first, since consecutive shapes often share a texture.
    if (!parts_.empty() && parts_.back().texture == texture) return parts_.back();
    for (auto& p : parts_)
        if (p.texture == texture) return p;
    // Growing the vector can move the parts, so a reference from an earlier PartFor call must not
    // be used after this.
    parts_.push_back(Part{});
    parts_.back().texture = texture;
    return parts_.back();
}

uint32_t UiMesh::AddVertex(Part& part, Vector3 pos, Vector2 uv, Color32 color) {
    part.positions.push_back(pos);
    part.uvs.push_back(uv);
    part.colors.push_back(color);
    return static_cast<uint32_t>(part.positions.size() - 1);
}

void UiMesh::AddQuad(Part& part, const Vector3 pos[4], const Vector2 uv[4], Color32 color) {
    uint32_t base = static_cast<uint32_t>(part.positions.size());
    for (int i = 0; i < 4; ++i)
        AddVertex(part, pos[i], uv[i], color);
    // Indices are relative to the part. With 4 vertices already there, the quad adds 4, 7, 6 and
    // 4, 6, 5, sharing the diagonal from bottom-left to top-right.
    part.indices.insert(part.indices.end(), {base, base + 3, base + 2, base, base + 2, base + 1});
}

void UiMesh::AddQuad(Part& part, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color32 color) {
    const Vector3 pos[4] = {{min.x, min.y, 0}, {min.x, max.y, 0}, {max.x, max.y, 0}, {max.x, min.y, 0}};
    const Vector2 uv[4] = {{uvMin.x, uvMin.y}, {uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}};
    AddQuad(part, pos, uv, color);
}

size_t UiMesh::vertexCount() const {
    size_t n = 0;
    for (auto& p : parts_)
        n += p.positions.size();
    return n;
}

}  // namespace engine
