#pragma once
// A triangle mesh in its own local space (scene units): vertex positions, optional normals, one
// texture-coordinate channel, optional vertex colours and one or more sub-meshes, each a list of
// triangle indices drawn with its own material (MeshRenderer pairs sub-mesh i with material i).
//
// Triangles are clockwise seen from their front (left-handed world), so the face normal is
// Cross(b - a, c - a). Degenerate triangles (three equal indices, e.g. 0 0 0) are harmless: they
// add nothing to normals and draw nothing.
//
// CPU data only. Each change bumps vertexVersion() or indexVersion(); the renderer backend
// re-uploads only what changed, into the same GPU buffer while the size still fits, so meshes
// rebuilt every frame (lines, spirals, particles) cost one sub-data upload each.
//
// Meshes edited in place every frame from lists their owner keeps (a line being dug, a growing
// spiral) use the partial updates: UpdateVertices, UpdateTriangles, then
// RecalculateNormalsOfChanges. The mesh copies only the listed entries, recomputes the normals
// of the vertices whose faces changed (through a vertex-to-triangle index it keeps while such
// edits go on), grows its bounds to the moved vertices instead of recomputing them (bounds may
// stay larger than the vertices until a whole-list setter or RecalculateBounds), and records
// the changed vertices so the backend sends only those ranges. Any whole-list setter puts the
// mesh back on the plain path, whose next partial recalculation is a full one.
//
// Attribute lists shorter than the vertex list are padded when drawn (normals zero, UVs zero,
// colours white).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Mesh : public Object {
public:
    static std::shared_ptr<Mesh> Create(const std::string& name = "");
    // A deep copy with the same name; the copy is independent of the original from then on.
    std::shared_ptr<Mesh> Clone() const;

    // Drops vertices, attributes and triangles; one empty sub-mesh remains.
    void Clear();

    const std::vector<Vector3>& vertices() const { return vertices_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    void SetVertices(const std::vector<Vector3>& v);
    void SetVertices(std::vector<Vector3>&& v);
    // Direct access for code that rewrites positions in place every frame; call MarkVerticesChanged
    // (or RecalculateBounds) afterwards.
    std::vector<Vector3>& mutableVertices() { return vertices_; }
    void MarkVerticesChanged() { WholeVerticesChanged(); }

    const std::vector<Vector3>& normals() const { return normals_; }
    void SetNormals(const std::vector<Vector3>& n);
    const std::vector<Vector2>& uv() const { return uv_; }
    void SetUVs(const std::vector<Vector2>& uv);
    void SetUVs(std::vector<Vector2>&& uv);
    const std::vector<Color32>& colors() const { return colors_; }
    void SetColors(const std::vector<Color32>& c);
    void SetColors(const std::vector<Color>& c);

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // Growing adds empty sub-meshes; shrinking drops the last ones. At least 1.
    void SetSubMeshCount(int count);
    // Indices of one sub-mesh (empty for an index out of range).
    const std::vector<int>& GetTriangles(int subMesh) const;
    // Replaces one sub-mesh's triangles. Refused with an error (nothing changes) when the count is
    // not a multiple of 3, an index is negative or not below vertexCount(), or the sub-mesh does
    // not exist.
    void SetTriangles(const std::vector<int>& indices, int subMesh, bool calculateBounds = true);
    void SetTriangles(std::vector<int>&& indices, int subMesh, bool calculateBounds = true);
    // Every sub-mesh's indices in order.
    std::vector<int> triangles() const;
    // One sub-mesh holding these triangles.
    void SetTriangles(const std::vector<int>& indices);

    // Area-weighted face normals summed per vertex and normalized: vertices shared by several
    // triangles shade smooth, split vertices give hard edges.
    void RecalculateNormals();
    // The box around every vertex (zero when there are none).
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }
    void SetBounds(const Bounds& b) { bounds_ = b; }

    // ---- Partial updates (see the header comment) ----
    // Copies the positions and texture coordinates of the listed vertices from full-length lists
    // (vertices.size() == uvs.size()); entries past the current vertex count are new and always
    // copied. Any order, duplicates allowed. Lists shorter than the mesh replace it whole.
    void UpdateVertices(const std::vector<Vector3>& vertices, const std::vector<Vector2>& uvs,
                        const std::vector<int>& changed);
    // Copies the listed index positions (not triangle numbers) of one sub-mesh from a full-length
    // list; positions past the current length are new and always copied. Refused with an error
    // (nothing changes) when the list length is not a multiple of 3, a copied index is outside the
    // vertices, or the sub-mesh does not exist. Call after UpdateVertices of the same frame.
    void UpdateTriangles(int subMesh, const std::vector<int>& indices, const std::vector<int>& changed);
    // Normals of every vertex whose faces changed through the partial updates since the last
    // normal recalculation; all of them (RecalculateNormals) when a whole-list setter ran since.
    void RecalculateNormalsOfChanges();

    // For the renderer backend: the vertices changed since the GPU copy at uploadBaseVersion()
    // (ascending, no duplicates); wholeUploadNeeded() when only a full upload will do. The backend
    // calls MarkUploaded after sending, whichever way it sent.
    uint64_t uploadBaseVersion() const { return uploadBase_; }
    bool wholeUploadNeeded() const { return uploadAll_; }
    const std::vector<int>& changedVerticesForUpload() const;
    void MarkUploaded() const;

    // Hint that the mesh changes often: the backend keeps it in a dynamic buffer from the start.
    void MarkDynamic() { dynamic_ = true; }
    bool isDynamic() const { return dynamic_; }

    uint64_t vertexVersion() const { return vertexVersion_; }
    uint64_t indexVersion() const { return indexVersion_; }

protected:
    void OnResourceDestroyed() override;

private:
    bool ValidIndices(const std::vector<int>& indices, int subMesh) const;
    // A whole-list change: the partial bookkeeping starts over.
    void WholeVerticesChanged();
    void WholeTrianglesChanged();
    void BuildAdjacency();
    // Adds one triangle (sub-mesh, position of its first index) to the lists of its vertices.
    void LinkTriangle(int subMesh, int at);
    bool TriangleUses(int subMesh, int at, int vertex) const;
    void MarkForUpload(int vertex);

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color32> colors_;
    std::vector<std::vector<int>> subMeshes_ = std::vector<std::vector<int>>(1);
    Bounds bounds_;
    bool dynamic_ = false;
    uint64_t vertexVersion_ = 1;
    uint64_t indexVersion_ = 1;

    // Partial updates. normals_ match the geometry apart from the pending changes.
    bool normalsInSync_ = false;
    // Per vertex, a singly linked list (in adjacencyNodes_) of the triangles that may use it:
    // entries go stale when a triangle is rewritten and are dropped when next walked.
    struct AdjacencyNode {
        int subMesh;
        int at;  // position of the triangle's first index
        int next;
    };
    bool adjacencyValid_ = false;
    std::vector<int> adjacencyHead_;
    std::vector<AdjacencyNode> adjacencyNodes_;
    // Vertices that moved (every vertex of their faces needs a new normal) and vertices whose
    // set of faces changed, since the last normal recalculation.
    std::vector<int> movedVertices_;
    std::vector<int> touchedVertices_;
    std::vector<uint32_t> stamp_;
    uint32_t stampGeneration_ = 0;
    std::vector<int> affected_;

    // Upload bookkeeping, read and reset by the backend through const access.
    mutable uint64_t uploadBase_ = 1;
    mutable bool uploadAll_ = true;
    mutable std::vector<int> uploadVertices_;
    mutable bool uploadSorted_ = true;
};

}  // namespace engine
