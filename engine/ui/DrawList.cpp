/*
 * Collects triangles into shared vertex and index arrays, with commands marking consecutive runs
 * of the indices. SetState decides which command takes the next triangles, and adding triangles
 * extends the last command's indexCount. Callers pass indices relative to their shape; the stored
 * ones are absolute, because the shape's base is added on the way in. mark and Truncate take all
 * three arrays back together.
 */
#include "engine/ui/DrawList.h"

#include <algorithm>

namespace engine {

void UiDrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
}

UiDrawList::Mark UiDrawList::mark() const {
    return {vertices_.size(), indices_.size(), commands_.size(),
            commands_.empty() ? 0u : commands_.back().indexCount};
}

void UiDrawList::Truncate(const Mark& m) {
    vertices_.resize(std::min(vertices_.size(), m.vertices));
    indices_.resize(std::min(indices_.size(), m.indices));
    commands_.resize(std::min(commands_.size(), m.commands));
    // The command that was last at the mark may have grown since, which shrinking the arrays does
    // not undo: marked at 6 indices and grown to 12, it goes back to 6.
    if (!commands_.empty()) commands_.back().indexCount = m.lastCommandCount;
}

void UiDrawList::SetState(UiTexture texture, bool clipped, Rect clip) {
    if (!commands_.empty()) {
        UiDrawCommand& last = commands_.back();
        // The rectangle is compared only when clipping is on, since an unclipped command does not
        // use it.
        bool sameClip = last.clipped == clipped && (!clipped || last.clip == clip);
        if (last.texture == texture && sameClip) return;
        // A command that has no triangles yet is given the new state instead of staying in the
        // list as an empty draw.
        if (last.indexCount == 0) {
            last.texture = texture;
            last.clipped = clipped;
            last.clip = clip;
            return;
        }
    }
    UiDrawCommand cmd;
    cmd.texture = texture;
    cmd.clipped = clipped;
    cmd.clip = clip;
    cmd.firstIndex = static_cast<uint32_t>(indices_.size());
    commands_.push_back(cmd);
}

void UiDrawList::AddTriangle(uint32_t base, uint32_t a, uint32_t b, uint32_t c) {
    // Triangles need a command to count them, so without an earlier SetState they go into an
    // untextured, unclipped one.
    if (commands_.empty()) SetState({}, false, {});
    indices_.push_back(base + a);
    indices_.push_back(base + b);
    indices_.push_back(base + c);
    commands_.back().indexCount += 3;
}

void UiDrawList::AppendShape(const std::vector<UiVertex>& vertices, const std::vector<uint32_t>& indices) {
    if (commands_.empty()) SetState({}, false, {});
    // Must be taken before the vertices are inserted: with 8 vertices in the list, the shape's
    // relative index 2 is stored as 10.
    const uint32_t base = BeginShape();
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    const size_t first = indices_.size();
    indices_.resize(first + indices.size());
    for (size_t i = 0; i < indices.size(); ++i)
        indices_[first + i] = base + indices[i];
    commands_.back().indexCount += static_cast<uint32_t>(indices.size());
}

void UiDrawList::PatchShape(size_t vertexAt, size_t indexAt, const std::vector<UiVertex>& vertices,
                            const std::vector<uint32_t>& indices) {
    // A shape that would run past the end of either array is dropped whole, before anything is
    // written. The commands are not touched, so their counts stay as they were.
    if (vertexAt + vertices.size() > vertices_.size() || indexAt + indices.size() > indices_.size()) return;
    std::copy(vertices.begin(), vertices.end(), vertices_.begin() + static_cast<std::ptrdiff_t>(vertexAt));
    const uint32_t base = static_cast<uint32_t>(vertexAt);
    for (size_t i = 0; i < indices.size(); ++i)
        indices_[indexAt + i] = base + indices[i];
}

void UiDrawList::AddQuad(const UiVertex quad[4]) {
    uint32_t base = BeginShape();
    for (int i = 0; i < 4; ++i)
        AddVertex(quad[i]);
    // Bottom-left, bottom-right, top-right, then bottom-left, top-right, top-left: both triangles
    // run counter-clockwise with y up.
    AddTriangle(base, 0, 3, 2);
    AddTriangle(base, 0, 2, 1);
}

}  // namespace engine
