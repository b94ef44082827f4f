#pragma once
// Scratch geometry for meshes rebuilt every frame (particles, lines, trails, glyph quads). The
// lists keep their capacity between frames, and ApplyTo writes into the mesh's own storage, so a
// steady effect allocates nothing per frame.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine {

struct DynamicGeometry {
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<Color32> colors;
    std::vector<int> indices[2];  // sub-meshes 0 and 1

    void Clear();
    int vertexCount() const { return static_cast<int>(positions.size()); }
    // Appends one vertex and returns its index.
    int Add(Vector3 p, Vector2 uv, Color32 c);
    void Triangle(int subMesh, int a, int b, int c);
    // A quad a-b-c-d as two triangles.
    void Quad(int subMesh, int a, int b, int c, int d);
    // Replaces the mesh's contents (two sub-meshes) and its bounds.
    void ApplyTo(Mesh& mesh) const;
};

}  // namespace engine
