/*
 * Stores vertex arrays and one index list per sub-mesh, with version counters and change lists so
 * that an upload can be limited to what changed. The whole-list setters discard pending partial
 * changes, while UpdateVertices and UpdateTriangles record which vertices moved or gained and lost
 * faces. RecalculateNormalsOfChanges consumes those records and redoes only the normals they
 * affect, finding faces through a linked list per vertex. Set vertices before triangles, because
 * indices are checked against the current vertex count. MarkUploaded ends a round by emptying the
 * upload list.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<Mesh> Mesh::Create(const std::string& name) {
    auto m = std::make_shared<Mesh>();
    m->SetName(name);
    return m;
}

// Only the mesh data is copied; versions, adjacency and pending changes describe the source's own
// history and start fresh in the clone.
std::shared_ptr<Mesh> Mesh::Clone() const {
    auto m = Create(name());
    m->vertices_ = vertices_;
    m->normals_ = normals_;
    m->uv_ = uv_;
    m->colors_ = colors_;
    m->subMeshes_ = subMeshes_;
    m->bounds_ = bounds_;
    m->dynamic_ = dynamic_;
    return m;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    // One empty sub-mesh remains, so sub-mesh 0 can be filled straight after a clear.
    subMeshes_.assign(1, {});
    bounds_ = Bounds();
    WholeVerticesChanged();
    WholeTrianglesChanged();
}

// The pending lists hold indices into the old arrays, and a full upload replaces them anyway, so
// they are dropped.
void Mesh::WholeVerticesChanged() {
    ++vertexVersion_;
    normalsInSync_ = false;
    movedVertices_.clear();
    touchedVertices_.clear();
    uploadAll_ = true;
    uploadVertices_.clear();
}

// Adjacency entries store positions in the index lists, so they mean nothing once a list is
// replaced. The vertex upload state stays as it is because no vertex data changed.
void Mesh::WholeTrianglesChanged() {
    ++indexVersion_;
    normalsInSync_ = false;
    adjacencyValid_ = false;
    adjacencyHead_.clear();
    adjacencyNodes_.clear();
    movedVertices_.clear();
    touchedVertices_.clear();
}

void Mesh::SetVertices(const std::vector<Vector3>& v) {
    vertices_ = v;
    WholeVerticesChanged();
}

void Mesh::SetVertices(std::vector<Vector3>&& v) {
    vertices_ = std::move(v);
    WholeVerticesChanged();
}

void Mesh::SetNormals(const std::vector<Vector3>& n) {
    normals_ = n;
    WholeVerticesChanged();
}

void Mesh::SetUVs(const std::vector<Vector2>& uv) {
    uv_ = uv;
    WholeVerticesChanged();
}

void Mesh::SetUVs(std::vector<Vector2>&& uv) {
    uv_ = std::move(uv);
    WholeVerticesChanged();
}

void Mesh::SetColors(const std::vector<Color32>& c) {
    colors_ = c;
    WholeVerticesChanged();
}

void Mesh::SetColors(const std::vector<Color>& c) {
    colors_.resize(c.size());
    for (size_t i = 0; i < c.size(); ++i)
        colors_[i] = Color32(c[i]);
    WholeVerticesChanged();
}

// A count below 1 becomes 1. Sub-meshes that remain keep their triangles, and an unchanged count
// returns early without raising the version.
void Mesh::SetSubMeshCount(int count) {
    const size_t n = static_cast<size_t>(std::max(1, count));
    if (n == subMeshes_.size()) return;
    subMeshes_.resize(n);
    WholeTrianglesChanged();
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    static const std::vector<int> empty;
    if (subMesh < 0 || subMesh >= subMeshCount()) return empty;
    return subMeshes_[static_cast<size_t>(subMesh)];
}

// The callers run this before assigning, so a refused list leaves the old triangles in place.
bool Mesh::ValidIndices(const std::vector<int>& indices, int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Log::Error("Mesh '", name(), "': sub-mesh ", subMesh, " out of range (", subMeshCount(),
                   " sub-meshes)");
        return false;
    }
    if (indices.size() % 3 != 0) {
        Log::Error("Mesh '", name(), "': triangle index count ", indices.size(), " is not a multiple of 3");
        return false;
    }
    const int n = vertexCount();
    for (int i : indices) {
        if (i < 0 || i >= n) {
            Log::Error("Mesh '", name(), "': triangle index ", i, " is outside the ", n, " vertices");
            return false;
        }
    }
    return true;
}

void Mesh::SetTriangles(const std::vector<int>& indices, int subMesh, bool calculateBounds) {
    if (!ValidIndices(indices, subMesh)) return;
    subMeshes_[static_cast<size_t>(subMesh)] = indices;
    WholeTrianglesChanged();
    if (calculateBounds) RecalculateBounds();
}

void Mesh::SetTriangles(std::vector<int>&& indices, int subMesh, bool calculateBounds) {
    if (!ValidIndices(indices, subMesh)) return;
    subMeshes_[static_cast<size_t>(subMesh)] = std::move(indices);
    WholeTrianglesChanged();
    if (calculateBounds) RecalculateBounds();
}

// Sub-meshes index one shared vertex array, so the lists can be joined without offsetting any
// index.
std::vector<int> Mesh::triangles() const {
    std::vector<int> all;
    for (auto& s : subMeshes_)
        all.insert(all.end(), s.begin(), s.end());
    return all;
}

void Mesh::SetTriangles(const std::vector<int>& indices) {
    if (subMeshes_.size() != 1) SetSubMeshCount(1);
    SetTriangles(indices, 0);
}

// Sums face normals per vertex index across all sub-meshes, then normalizes. Right triangles with
// legs 2 and 3 and with legs 1 and 1 add vectors of length 6 and 1, so the larger counts six times
// as much. Vertices that share a position but not an index are not smoothed together.
void Mesh::RecalculateNormals() {
    normals_.assign(vertices_.size(), Vector3::zero);
    for (auto& tris : subMeshes_) {
        for (size_t t = 0; t + 2 < tris.size(); t += 3) {
            const size_t a = static_cast<size_t>(tris[t]), b = static_cast<size_t>(tris[t + 1]),
                         c = static_cast<size_t>(tris[t + 2]);
            // Indices were checked when they were set, but the vertex array may have been replaced
            // by a shorter one since.
            if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
            // The cross product's length is twice the area: summing it unnormalized is the
            // area weighting.
            Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            normals_[a] += n;
            normals_[b] += n;
            normals_[c] += n;
        }
    }
    // Not Vector3::normalized(): its 1e-5 cut-off would zero the normals of small triangles
    // (a 2 mm knife-ring facet has a cross product of about 1e-6).
    for (auto& n : normals_) {
        float len = n.magnitude();
        n = len > 1e-30f ? n / len : Vector3::zero;
    }
    // This pass covers every vertex, so pending changes are settled, and setting normalsInSync_
    // lets RecalculateNormalsOfChanges work incrementally from here.
    ++vertexVersion_;
    uploadAll_ = true;
    uploadVertices_.clear();
    normalsInSync_ = true;
    movedVertices_.clear();
    touchedVertices_.clear();
}

// Covers every vertex, including those no triangle uses.
void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (auto& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

// Partial updates -----------------------------------------------------------------------------------

void Mesh::MarkForUpload(int vertex) {
    if (uploadAll_) return;
    // The list counts as sorted only while each index exceeds the last: 4 then 7 keeps the flag,
    // another 7 clears it, so duplicates also trigger the clean-up.
    if (!uploadVertices_.empty() && uploadVertices_.back() >= vertex) uploadSorted_ = false;
    uploadVertices_.push_back(vertex);
    // A mesh nobody draws (headless runs) must not collect changes for ever; past the vertex count
    // a full upload is as cheap anyway.
    if (uploadVertices_.size() > vertices_.size()) {
        uploadAll_ = true;
        uploadVertices_.clear();
    }
}

// Sorts and removes duplicates on first read after an unordered append. The list is also empty
// when a full upload is pending, so an empty result alone does not mean nothing changed.
const std::vector<int>& Mesh::changedVerticesForUpload() const {
    if (!uploadSorted_) {
        std::sort(uploadVertices_.begin(), uploadVertices_.end());
        uploadVertices_.erase(std::unique(uploadVertices_.begin(), uploadVertices_.end()),
                              uploadVertices_.end());
        uploadSorted_ = true;
    }
    return uploadVertices_;
}

// Call this after the change list has been read, since it records the current version as uploaded
// and empties the list.
void Mesh::MarkUploaded() const {
    uploadBase_ = vertexVersion_;
    uploadAll_ = false;
    uploadVertices_.clear();
    uploadSorted_ = true;
}

// `vertices` and `uvs` are the complete new lists, and `changed` names the existing vertices to
// copy from them. With 4 old vertices, 6 new ones and changed = {1}, vertices 4, 5 and 1 are
// copied; a difference at vertex 2 would go unnoticed. Normals are not touched until
// RecalculateNormalsOfChanges runs.
void Mesh::UpdateVertices(const std::vector<Vector3>& vertices, const std::vector<Vector2>& uvs,
                          const std::vector<int>& changed) {
    const size_t old = vertices_.size(), n = vertices.size();
    if (n < old || uvs.size() != n) {
        // Not an edit in place: the whole lists.
        vertices_ = vertices;
        uv_ = uvs;
        WholeVerticesChanged();
        RecalculateBounds();
        return;
    }
    ++vertexVersion_;
    // The box only grows here: a vertex moved inwards leaves it as large as before, until
    // RecalculateBounds tightens it.
    Vector3 lo = bounds_.min(), hi = bounds_.max();
    // Without this, a mesh that was empty would keep its previous box inside the new bounds.
    if (old == 0 && n > 0) lo = hi = vertices[0];
    uv_.resize(n, Vector2::zero);
    vertices_.resize(n);
    auto copy = [&](size_t i) {
        vertices_[i] = vertices[i];
        uv_[i] = uvs[i];
        lo = Vector3::Min(lo, vertices[i]);
        hi = Vector3::Max(hi, vertices[i]);
        movedVertices_.push_back(static_cast<int>(i));
        MarkForUpload(static_cast<int>(i));
    };
    for (size_t i = old; i < n; ++i)
        copy(i);
    for (int i : changed)
        if (i >= 0 && static_cast<size_t>(i) < old) copy(static_cast<size_t>(i));
    if (n > 0) bounds_.SetMinMax(lo, hi);
}

// `indices` is the complete new list, and `changed` holds positions in that list, not vertex or
// triangle numbers. Bounds are left alone on every path.
void Mesh::UpdateTriangles(int subMesh, const std::vector<int>& indices, const std::vector<int>& changed) {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Log::Error("Mesh '", name(), "': sub-mesh ", subMesh, " out of range (", subMeshCount(),
                   " sub-meshes)");
        return;
    }
    std::vector<int>& list = subMeshes_[static_cast<size_t>(subMesh)];
    const size_t old = list.size(), n = indices.size();
    if (n < old || n % 3 != 0) {
        // Not an edit in place: the whole list, validated.
        SetTriangles(indices, subMesh, false);
        return;
    }
    // Validated first, so a refused update changes nothing.
    const int count = vertexCount();
    auto bad = [&](size_t at) { return indices[at] < 0 || indices[at] >= count; };
    for (size_t at = old; at < n; ++at)
        if (bad(at)) {
            Log::Error("Mesh '", name(), "': triangle index ", indices[at], " is outside the ", count,
                       " vertices");
            return;
        }
    for (int at : changed)
        if (at >= 0 && static_cast<size_t>(at) < old && bad(static_cast<size_t>(at))) {
            Log::Error("Mesh '", name(), "': triangle index ", indices[static_cast<size_t>(at)],
                       " is outside the ", count, " vertices");
            return;
        }
    ++indexVersion_;
    list.resize(n);
    // The triangle's old corners lose a face, its new corners gain one.
    auto rewrite = [&](size_t first) {
        for (size_t k = first; k < first + 3; ++k) {
            // The k < old test keeps the zero-filled slots added by the resize from being taken
            // for old corners at vertex 0.
            if (k < old && list[k] < count) touchedVertices_.push_back(list[k]);
            list[k] = indices[k];
            touchedVertices_.push_back(indices[k]);
        }
        // Linking reads the list, so it must follow the loop that writes all three corners.
        // Entries of the old corners stay behind and are dropped when forEachFace next meets them.
        if (adjacencyValid_) LinkTriangle(subMesh, static_cast<int>(first));
    };
    for (size_t at = old; at < n; at += 3)
        rewrite(at);
    size_t lastTriangle = SIZE_MAX;
    for (int at : changed) {
        if (at < 0 || static_cast<size_t>(at) >= old) continue;
        // Rounds down to the triangle's first corner: position 7 gives 6, so 6, 7 and 8 are
        // rewritten together.
        const size_t first = static_cast<size_t>(at) - static_cast<size_t>(at) % 3;
        // Positions of one triangle usually come together.
        if (first == lastTriangle) continue;
        lastTriangle = first;
        rewrite(first);
    }
}

// Tells whether an adjacency entry still holds, since rewriting a triangle does not remove the
// entries of its former corners.
bool Mesh::TriangleUses(int subMesh, int at, int vertex) const {
    if (subMesh >= subMeshCount()) return false;
    const std::vector<int>& t = subMeshes_[static_cast<size_t>(subMesh)];
    if (at < 0 || static_cast<size_t>(at) + 2 >= t.size()) return false;
    const int a = t[static_cast<size_t>(at)], b = t[static_cast<size_t>(at) + 1],
              c = t[static_cast<size_t>(at) + 2];
    // A triangle with two equal corners has no area and adds nothing to any normal.
    if (a == b || b == c || a == c) return false;
    return a == vertex || b == vertex || c == vertex;
}

// Adds one triangle to the face list of each corner. adjacencyHead_ gives a vertex's first node,
// each node gives the next, and -1 ends the chain.
void Mesh::LinkTriangle(int subMesh, int at) {
    const std::vector<int>& t = subMeshes_[static_cast<size_t>(subMesh)];
    const int corners[3] = {t[static_cast<size_t>(at)], t[static_cast<size_t>(at) + 1],
                            t[static_cast<size_t>(at) + 2]};
    if (corners[0] == corners[1] || corners[1] == corners[2] || corners[0] == corners[2]) return;
    // Vertices added since the adjacency was built start with an empty chain.
    if (adjacencyHead_.size() < vertices_.size()) adjacencyHead_.resize(vertices_.size(), -1);
    for (int v : corners) {
        if (v < 0 || static_cast<size_t>(v) >= adjacencyHead_.size()) continue;
        // Once per vertex: a slot rewritten with the same corner (a cap regenerated) is known already.
        bool known = false;
        for (int k = adjacencyHead_[static_cast<size_t>(v)]; k >= 0 && !known;
             k = adjacencyNodes_[static_cast<size_t>(k)].next)
            known = adjacencyNodes_[static_cast<size_t>(k)].subMesh == subMesh &&
                    adjacencyNodes_[static_cast<size_t>(k)].at == at;
        if (known) continue;
        // The new node goes in front: if the head was 4 and the node lands at 9, its next becomes
        // 4 and the head 9.
        adjacencyNodes_.push_back({subMesh, at, adjacencyHead_[static_cast<size_t>(v)]});
        adjacencyHead_[static_cast<size_t>(v)] = static_cast<int>(adjacencyNodes_.size()) - 1;
    }
}

void Mesh::BuildAdjacency() {
    adjacencyHead_.assign(vertices_.size(), -1);
    adjacencyNodes_.clear();
    adjacencyValid_ = true;
    for (int s = 0; s < subMeshCount(); ++s) {
        const std::vector<int>& t = subMeshes_[static_cast<size_t>(s)];
        for (size_t at = 0; at + 2 < t.size(); at += 3) {
            const int a = t[at], b = t[at + 1], c = t[at + 2];
            // This must skip the same triangles as LinkTriangle and TriangleUses, or the walk
            // would discard entries added here.
            if (a == b || b == c || a == c) continue;
            const int n = static_cast<int>(vertices_.size());
            if (a < 0 || a >= n || b < 0 || b >= n || c < 0 || c >= n) continue;
            for (int v : {a, b, c}) {
                adjacencyNodes_.push_back({s, static_cast<int>(at), adjacencyHead_[static_cast<size_t>(v)]});
                adjacencyHead_[static_cast<size_t>(v)] = static_cast<int>(adjacencyNodes_.size()) - 1;
            }
        }
    }
}

// Gathers the vertices whose normals can have changed, then recomputes each from its current
// faces. It falls back to the full pass when the existing normals are not known to match the mesh
// or when too much has changed.
void Mesh::RecalculateNormalsOfChanges() {
    if (!normalsInSync_ || normals_.size() > vertices_.size()) {
        RecalculateNormals();
        return;
    }
    if (movedVertices_.empty() && touchedVertices_.empty()) return;
    const size_t n = vertices_.size();
    // Past a quarter of a large mesh, walking faces vertex by vertex costs more than one pass
    // over every triangle.
    const size_t pending = movedVertices_.size() + touchedVertices_.size();
    // Repeated entries count too. With 10000 vertices the full pass takes over above 2500 pending
    // entries; with 400 the limit is 256, not 100.
    if (pending > 256 && pending > n / 4) {
        RecalculateNormals();
        return;
    }
    normals_.resize(n, Vector3::zero);
    if (!adjacencyValid_) BuildAdjacency();
    if (adjacencyHead_.size() < n) adjacencyHead_.resize(n, -1);
    if (stamp_.size() < n) stamp_.resize(n, 0);
    // A vertex is in the set when its stamp equals the current generation, so nothing needs
    // clearing between calls. When the counter wraps to 0 the stamps are reset, because old ones
    // could match again.
    if (++stampGeneration_ == 0) {
        std::fill(stamp_.begin(), stamp_.end(), 0);
        stampGeneration_ = 1;
    }
    affected_.clear();
    auto add = [&](int v) {
        if (v < 0 || static_cast<size_t>(v) >= n || stamp_[static_cast<size_t>(v)] == stampGeneration_)
            return;
        stamp_[static_cast<size_t>(v)] = stampGeneration_;
        affected_.push_back(v);
    };
    // Walks a vertex's faces, dropping entries whose triangle no longer uses it.
    auto forEachFace = [&](int v, auto&& f) {
        // link points at whichever slot leads to the current node, the head or the previous node's
        // next, so a stale entry is unlinked with one write. Neither adjacency array may grow
        // during the walk, or this pointer would dangle.
        int* link = &adjacencyHead_[static_cast<size_t>(v)];
        while (*link >= 0) {
            AdjacencyNode& node = adjacencyNodes_[static_cast<size_t>(*link)];
            if (!TriangleUses(node.subMesh, node.at, v)) {
                *link = node.next;
                continue;
            }
            f(subMeshes_[static_cast<size_t>(node.subMesh)].data() + node.at);
            link = &node.next;
        }
    };
    // A rewritten triangle listed its old and new corners itself, so their neighbours need no
    // visit.
    for (int v : touchedVertices_)
        add(v);
    // Moving a vertex changes the area and direction of every face around it, so the other corners
    // of those faces are affected too.
    for (int v : movedVertices_) {
        add(v);
        if (v >= 0 && static_cast<size_t>(v) < n)
            forEachFace(v, [&](const int* t) {
                add(t[0]);
                add(t[1]);
                add(t[2]);
            });
    }
    // The same sums as RecalculateNormals, for the affected vertices only.
    for (int v : affected_) {
        Vector3 sum = Vector3::zero;
        forEachFace(v, [&](const int* t) {
            const Vector3& a = vertices_[static_cast<size_t>(t[0])];
            sum += Vector3::Cross(vertices_[static_cast<size_t>(t[1])] - a,
                                  vertices_[static_cast<size_t>(t[2])] - a);
        });
        const float len = sum.magnitude();
        normals_[static_cast<size_t>(v)] = len > 1e-30f ? sum / len : Vector3::zero;
        // Only recomputed vertices are queued, unlike the full pass, which requests a complete
        // upload.
        MarkForUpload(v);
    }
    ++vertexVersion_;
    movedVertices_.clear();
    touchedVertices_.clear();
}

void Mesh::OnResourceDestroyed() {
    // Clearing a vector keeps its capacity, hence the shrink requests that follow.
    Clear();
    vertices_.shrink_to_fit();
    subMeshes_.shrink_to_fit();
}

}  // namespace engine
