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
    void MarkVerticesChanged() { ++vertexVersion_; }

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

    // Hint that the mesh changes often: the backend keeps it in a dynamic buffer from the start.
    void MarkDynamic() { dynamic_ = true; }
    bool isDynamic() const { return dynamic_; }

    uint64_t vertexVersion() const { return vertexVersion_; }
    uint64_t indexVersion() const { return indexVersion_; }

protected:
    void OnResourceDestroyed() override;

private:
    bool ValidIndices(const std::vector<int>& indices, int subMesh) const;

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color32> colors_;
    std::vector<std::vector<int>> subMeshes_ = std::vector<std::vector<int>>(1);
    Bounds bounds_;
    bool dynamic_ = false;
    uint64_t vertexVersion_ = 1;
    uint64_t indexVersion_ = 1;
};

}  // namespace engine
