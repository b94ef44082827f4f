/*
 * Appends triangles to one shared vertex and index array and records which index range a draw
 * covers; AddQuad builds four vertices and goes through AddTriangles, where the merging happens.
 */
#include "engine/render/DrawList2D.h"

namespace engine {

namespace {
// A null clip matches a command without one; a clip matches when the rectangles are equal.
bool SameClip(const DrawCommand2D& c, const Rect* clip) {
    if (!clip) return !c.clip;
    return c.clip && c.clipRect == *clip;
}
}  // namespace

void DrawList2D::AddTriangles(const std::vector<Vertex2D>& verts, const std::vector<uint32_t>& idx,
                              std::shared_ptr<Texture> texture, const Rect* clip, Blend2D blend) {
    if (verts.empty() || idx.empty()) return;
    // The caller's indices count from 0 and are shifted by the vertices already present: with 4
    // stored, 0 1 2 becomes 4 5 6.
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    const uint32_t first = static_cast<uint32_t>(indices.size());
    vertices.insert(vertices.end(), verts.begin(), verts.end());
    for (uint32_t i : idx)
        indices.push_back(base + i);
    const uint32_t count = static_cast<uint32_t>(idx.size());
    if (!commands.empty()) {
        DrawCommand2D& last = commands.back();
        // Merging needs the last command to end where the new indices start, since a command is
        // one contiguous range.
        if (last.texture == texture && last.blend == blend && SameClip(last, clip) &&
            last.firstIndex + last.indexCount == first) {
            last.indexCount += count;
            return;
        }
    }
    DrawCommand2D cmd;
    cmd.texture = std::move(texture);
    cmd.firstIndex = first;
    cmd.indexCount = count;
    cmd.blend = blend;
    if (clip) {
        cmd.clip = true;
        cmd.clipRect = *clip;
    }
    commands.push_back(std::move(cmd));
}

void DrawList2D::AddQuad(const Rect& r, const Rect& uv, Color color, std::shared_ptr<Texture> texture,
                         const Rect* clip, Blend2D blend) {
    Color32 c(color);
    std::vector<Vertex2D> v = {
        {{r.xMin(), r.yMin()}, {uv.xMin(), uv.yMin()}, c},
        {{r.xMin(), r.yMax()}, {uv.xMin(), uv.yMax()}, c},
        {{r.xMax(), r.yMax()}, {uv.xMax(), uv.yMax()}, c},
        {{r.xMax(), r.yMin()}, {uv.xMax(), uv.yMin()}, c},
    };
    AddTriangles(v, {0, 1, 2, 0, 2, 3}, std::move(texture), clip, blend);
}

}  // namespace engine
