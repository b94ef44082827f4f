#pragma once
// LineMeshPosition: one point of a tube line. Its frame follows its neighbours (the forward axis
// runs along the bisector of the two segments, and the ring is widened in the bend plane so the
// tube keeps its thickness through a corner); its ring holds one vertex per cross-section point;
// the quads between it and the next point are laid into the line's shared vertex, texture and
// triangle lists. Everything is in the line object's local space; the ring lies in the frame's
// x-y plane and the frame's z axis points along the line.
//
// Plain data owned by its LineMeshRenderer, which calls the operations below in the order they are
// declared, for every changed point in list order (distances along the line accumulate from the
// first point). Pure geometry: no engine object is touched, so it can be driven directly in tests
// and benchmarks.
//
// Shared lists: the first 2n entries of the vertex and texture lists (n = cross-section points)
// belong to the caps, 0..n-1 to the start cap and n..2n-1 to the end cap. Vertices are never
// removed; regenerating a point appends fresh ones and leaves the old ones unused. Triangles are
// blanked to zero rather than removed, so recorded positions in the triangle lists stay valid.
#include <vector>

#include "game/lines/SubTriangles.h"
#include "game/lines/UVsOption.h"
#include "game/util/GameCommon.h"

namespace game {

struct LineMeshPosition {
    // One quad: A and B are this point's ring vertices i and i + 1, C and D the next point's.
    struct FaceVerticesIDs {
        bool completed = false;
        int indexA = -1;
        int indexB = -1;
        int indexC = -1;
        int indexD = -1;
    };

    // Set from outside, so the automatic frame, scale, twist, shape, smoothing and materials leave
    // the corresponding values alone.
    bool manualRotation = false;
    bool manualScale = false;
    bool manualTwist = false;
    bool manualShape = false;
    bool manualSmoothing = false;
    bool manualMaterial = false;

    Vector3 position = Vector3::zero;
    Quaternion rotation = Quaternion::identity;
    // Upper limit of the mitre factor.
    float maxStretching = Mathf::Infinity;
    // Per-axis scale of the cross-section.
    Vector2 scale{1.0f, 1.0f};
    // The cross-section polygon, clockwise.
    std::vector<Vector2> shape2D;
    // The ring, computed: one vertex per shape2D point.
    std::vector<Vector3> shape3D;
    // Roll of the frame about its forward axis, degrees.
    float twist = 0.0f;
    // Per edge (edge i runs from ring vertex i to i + 1): 0 = hard edge; equal non-zero values on
    // neighbouring edges share vertices.
    std::vector<int> smoothGroup;
    // The last edge of the ring may share with the first.
    bool loopSmoothing = false;
    // Per edge: share vertices with the same edge of the previous point.
    std::vector<bool> smoothConnections;
    // Per edge: the sub-mesh (material slot) of its quads.
    std::vector<int> materialIDs;
    Vector2 extremityUVsOffset{0.0f, 0.0f};
    // Distance to the previous point (0 without one), computed.
    float lenght = 0.0f;
    // Distance along the line from the first point, computed.
    float distanceOnLine = 0.0f;
    // Vertices were appended for this point at least once.
    bool created = false;
    // Per material ID: tiling and offset of the quads.
    std::vector<UVsOption> UVsOptions;
    // Tiling of the cap at this point (0 on an axis counts as 1).
    Vector2 extremityUVsTilling{1.0f, 1.0f};
    std::vector<FaceVerticesIDs> facesVerticesIDs;
    // Per material ID: the positions this point's quads occupy in the shared triangle lists.
    std::vector<SubTriangles> trianglesIDs;
    bool first = false;
    // No next point, so no quads.
    bool isLast = false;
    // Mitre factor of the last refresh.
    float stretch = 1.0f;

    // smoothConnections is not read from files (lists of bool have no file form): lines that need
    // their own connections set them at run time, and a full rebuild derives them otherwise.
    template <class V>
    void Fields(V& v) {
        v("manualRotation", manualRotation);
        v("manualScale", manualScale);
        v("manualTwist", manualTwist);
        v("manualShape", manualShape);
        v("manualSmoothing", manualSmoothing);
        v("manualMaterial", manualMaterial);
        v("position", position);
        v("rotation", rotation);
        v("maxStretching", maxStretching);
        v("scale", scale);
        v("shape2D", shape2D);
        v("twist", twist);
        v("smoothGroup", smoothGroup);
        v("loopSmoothing", loopSmoothing);
        v("materialIDs", materialIDs);
        v("extremityUVsOffset", extremityUVsOffset);
        v("UVsOptions", UVsOptions);
        v("extremityUVsTilling", extremityUVsTilling);
    }

    // 1. Frame and its roll by twist (unless manualRotation), lenght, distanceOnLine, stretch and
    //    the ring. prev / next are the neighbours, nullptr when missing.
    void RefreshPosition(const LineMeshPosition* previousPoint, const LineMeshPosition* nextPoint,
                         bool isFirst = false);
    // 2. The quads' corner indices: shared with the neighbouring edge, the previous point or the
    //    next point where the smoothing allows, otherwise new zero vertices appended to both lists.
    void GenerateMeshData(const LineMeshPosition* previousPosition, const LineMeshPosition* nextPosition,
                          std::vector<Vector3>& vertices, std::vector<Vector2>& UVs);
    // 3. Writes the quad corners' positions from this ring and the next one.
    void RefreshVertices(const LineMeshPosition* nextPosition, std::vector<Vector3>& vertices) const;
    // 4. Writes the quad corners' texture coordinates (the previous point is not used).
    void RefreshUVsCoords(const LineMeshPosition* previousPosition, const LineMeshPosition* nextPosition,
                          std::vector<Vector2>& uvs) const;
    // 5. Appends two triangles per quad to the list of the edge's material, recording positions.
    void GenerateTriangles(std::vector<SubTriangles>& subTriangles);
    // 6. Blanks (zeroes) the triangles recorded by the last GenerateTriangles.
    void RemoveTriangles(std::vector<SubTriangles>& subTriangles);
    // 7. Caps: the cap vertices (base n for the end cap, 0 for the start cap), the ear-clipped cap
    //    triangles written into the reserved slots of list extremityID (start cap from slot 0, end
    //    cap from slot shapeLenght - 2, facing the other way), and the refreshes of both.
    void GenerateExtremityMeshData(std::vector<Vector3>& vertices, std::vector<Vector2>& UVs,
                                   std::vector<SubTriangles>& subTriangles, int extremityID, int shapeLenght,
                                   bool end) const;
    void RefreshExtremityVertices(std::vector<Vector3>& vertices, bool end) const;
    void RefreshExtremityUVs(std::vector<Vector2>& UVs, bool end) const;

    // The quads exist, are all completed and all their indices lie inside a vertex list of
    // vertexCount entries.
    bool isGenerated(int vertexCount) const;
    // Forgets quads and triangle records, for when the shared lists are rebuilt from scratch.
    void ForgetMeshData();
};

}  // namespace game
