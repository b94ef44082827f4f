/*
 * Collects vertices and two index lists in plain arrays, then copies them into a mesh in one go.
 */
#include "engine/render/DynamicGeometry.h"

namespace engine {

void DynamicGeometry::Clear() {
    positions.clear();
    uvs.clear();
    colors.clear();
    indices[0].clear();
    indices[1].clear();
}

int DynamicGeometry::Add(Vector3 p, Vector2 uv, Color32 c) {
    positions.push_back(p);
    uvs.push_back(uv);
    colors.push_back(c);
    return static_cast<int>(positions.size()) - 1;
}

void DynamicGeometry::Triangle(int s, int a, int b, int c) {
    // The lowest bit picks the list, so s stays within the two: 0 and 1 are themselves, 2 lands in
    // 0.
    auto& list = indices[s & 1];
    list.push_back(a);
    list.push_back(b);
    list.push_back(c);
}

void DynamicGeometry::Quad(int s, int a, int b, int c, int d) {
    // Both triangles share the diagonal a-c and keep the winding of a, b, c, d.
    Triangle(s, a, b, c);
    Triangle(s, a, c, d);
}

void DynamicGeometry::ApplyTo(Mesh& mesh) const {
    mesh.MarkDynamic();
    if (mesh.subMeshCount() != 2) mesh.SetSubMeshCount(2);
    // Indices first go to empty lists, so shrinking the vertex list never fails validation.
    if (!mesh.GetTriangles(0).empty()) mesh.SetTriangles(std::vector<int>{}, 0, false);
    if (!mesh.GetTriangles(1).empty()) mesh.SetTriangles(std::vector<int>{}, 1, false);
    mesh.SetVertices(positions);
    mesh.SetUVs(uvs);
    mesh.SetColors(colors);
    // Indices come after the vertices they refer to, and the bounds last, from the final
    // positions.
    mesh.SetTriangles(indices[0], 0, false);
    mesh.SetTriangles(indices[1], 1, false);
    mesh.RecalculateBounds();
}

}  // namespace engine
