/*
 * Turns one point of a line into its share of a tube mesh: a ring of points, and one quad per ring
 * edge reaching to the next point. RefreshPosition has to run from the start of the line onwards,
 * since it builds on the previous point's rotation, twist and distance. GenerateMeshData then
 * assigns vertex slots, which the refresh methods fill from the rings of this point and the next.
 * Triangles go into lists shared between points, so each point records which slots it took. The
 * two end caps are written to the first slots of the arrays they are given.
 */
#include "game/lines/LineMeshPosition.h"

#include <algorithm>
#include <cmath>

#include "game/util/MyLib.h"

namespace game {

namespace {

// Unit vector from a to b; zero when they are 1e-5 or less apart (Normalize's threshold).
Vector3 UnitTo(Vector3 a, Vector3 b) {
    return Vector3::Normalize(b - a);
}

// rotation turned by the smallest rotation that brings its forward axis onto direction, taken in
// the rotation's own frame so that the roll carried along the line is kept.
Quaternion TurnForwardOnto(Quaternion rotation, Vector3 direction) {
    return rotation * Quaternion::FromToRotation(Vector3::forward, Quaternion::Inverse(rotation) * direction);
}

}  // namespace

void LineMeshPosition::RefreshPosition(const LineMeshPosition* prev, const LineMeshPosition* next,
                                       bool isFirst) {
    first = isFirst;

    Vector3 dPrev = prev ? UnitTo(prev->position, position) : Vector3::zero;
    Vector3 dNext = next ? UnitTo(position, next->position) : Vector3::zero;
    Vector3 bisector = Vector3::Normalize(dPrev + dNext);
    // The axis is zero on a straight run, at an end of the line or beside a coincident point, and
    // that switches off the widening of the ring below.
    Vector3 bendAxis = Vector3::Normalize(Vector3::Cross(dPrev, dNext));

    if (prev) {
        lenght = Vector3::Distance(prev->position, position);
        // A first point may still have a previous one. Its lenght then measures the gap back to
        // that point, while the distance along the line starts again at 0.
        distanceOnLine = isFirst ? 0.0f : prev->distanceOnLine + lenght;
    } else {
        lenght = 0.0f;
        distanceOnLine = 0.0f;
    }

    // With a manual rotation the stretch is not recomputed either, and the ring still uses the
    // last value wherever the line bends.
    if (!manualRotation) {
        if (prev && next) {
            Quaternion r = rotation;
            // The first point has no earlier frame to carry on, so it looks at the next point. If
            // the two coincide, it keeps the rotation it had.
            if (isFirst) {
                Vector3 ahead = next->position - position;
                if (ahead != Vector3::zero) r = Quaternion::LookRotation(ahead);
            } else {
                r = prev->rotation;
            }
            // Two turns rather than one straight onto the bisector: the first carries the previous
            // frame along the incoming segment (parallel transport), so the roll never jumps.
            r = TurnForwardOnto(r, dPrev);
            r = TurnForwardOnto(r, bisector);
            rotation = Quaternion::Normalize(r);

            float theta =
                (dPrev == Vector3::zero || dNext == Vector3::zero) ? 0.0f : Vector3::Angle(-dPrev, dNext);
            // A straight run has theta 180 and gives 1, and a right-angle bend has theta 90 and
            // gives 1 / sin 45, about 1.414. Towards a full fold back, or with theta 0, the value
            // grows without limit, and the clamp holds it at maxStretching.
            float mitre = 1.0f / std::sin(theta * 0.5f * Mathf::Deg2Rad);
            stretch = Mathf::Clamp(mitre, 1.0f, maxStretching);
        } else if (next) {
            Vector3 ahead = next->position - position;
            if (ahead != Vector3::zero) rotation = Quaternion::LookRotation(ahead);
        } else if (prev) {
            rotation = Quaternion::Normalize(TurnForwardOnto(prev->rotation, dPrev));
        }

        // The roll is applied whenever the frame is automatic. manualTwist only keeps the renderer's
        // twist curve off this point's value: a twist set from outside must still turn the frame.
        float t0 = (isFirst || !prev) ? 0.0f : prev->twist;
        // The previous frame already contains its own twist, so only the difference is added: a
        // twist of 30 after one of 20 rolls the frame by 10.
        float roll = twist - t0;
        if (roll != 0.0f)
            rotation = Quaternion::Normalize(rotation * Quaternion::AngleAxis(roll, Vector3::forward));
    }

    // The ring. The frame's axes are rotated once rather than every point.
    const size_t n = shape2D.size();
    shape3D.resize(n);
    const Vector3 axisX = rotation * Vector3::right;
    const Vector3 axisY = rotation * Vector3::up;
    const bool bent = bendAxis != Vector3::zero;
    for (size_t i = 0; i < n; ++i) {
        Vector3 offset = axisX * (shape2D[i].x * scale.x) + axisY * (shape2D[i].y * scale.y);
        if (bent) {
            // Widened in the bend plane only: the part along the bend axis keeps its length.
            Vector3 along = bendAxis * Vector3::Dot(bendAxis, offset);
            // At a right-angle bend around the up axis, a corner at (0.5, 0.5) moves out to about
            // 0.707 sideways and stays at 0.5 upwards, so the tube keeps its width through the
            // corner.
            offset = along + (offset - along) * stretch;
        }
        shape3D[i] = position + offset;
    }
}

// The range test also rejects quads whose indices come from a longer vertex array, so that a
// neighbour does not share slots that no longer exist.
bool LineMeshPosition::isGenerated(int vertexCount) const {
    if (facesVerticesIDs.empty()) return false;
    for (const FaceVerticesIDs& f : facesVerticesIDs) {
        if (!f.completed) return false;
        if (f.indexA < 0 || f.indexA >= vertexCount || f.indexB < 0 || f.indexB >= vertexCount ||
            f.indexC < 0 || f.indexC >= vertexCount || f.indexD < 0 || f.indexD >= vertexCount)
            return false;
    }
    return true;
}

void LineMeshPosition::GenerateMeshData(const LineMeshPosition* prev, const LineMeshPosition* next,
                                        std::vector<Vector3>& vertices, std::vector<Vector2>& UVs) {
    const int n = static_cast<int>(shape2D.size());
    facesVerticesIDs.assign(n, FaceVerticesIDs{});
    // Quads reach forward to the next point, so the last point owns none. The flag makes the later
    // refresh and triangle methods skip it.
    isLast = next == nullptr;
    if (!next) return;

    // Counted before fresh() adds slots, so the neighbours are checked against vertices that
    // already exist.
    const int vertexCount = static_cast<int>(vertices.size());
    const bool nextReady =
        next->isGenerated(vertexCount) && static_cast<int>(next->facesVerticesIDs.size()) == n;
    // A previous point whose quads are missing or do not match this ring has nothing to share.
    const bool prevReady =
        prev && prev->isGenerated(vertexCount) && static_cast<int>(prev->facesVerticesIDs.size()) == n;
    // The flags of a ring decide whether the quads before and after it join there. This point's
    // flags therefore govern the join with prev, and next's flags the join with next.
    const bool nextConnects = nextReady && static_cast<int>(next->smoothConnections.size()) == n;
    const int groups = static_cast<int>(smoothGroup.size());
    const int connections = static_cast<int>(smoothConnections.size());

    auto fresh = [&]() {
        vertices.push_back(Vector3::zero);
        UVs.push_back(Vector2::zero);
        created = true;
        return static_cast<int>(vertices.size()) - 1;
    };
    auto group = [&](int i) { return i < groups ? smoothGroup[i] : 0; };

    for (int i = 0; i < n; ++i) {
        FaceVerticesIDs& face = facesVerticesIDs[i];
        // Edge i joins the edge before it when both have the same group other than 0. With groups
        // 1, 1, 0, 0, edge 1 joins edge 0, while edges 2 and 3 get corners of their own.
        const bool r = i >= 1 && group(i) != 0 && group(i) == group(i - 1);
        // The last edge closes the ring onto edge 0. Without loopSmoothing the seam keeps two sets
        // of vertices, which can then hold different texture coordinates.
        const bool w = i == n - 1 && group(i) != 0 && group(i) == group(0) && loopSmoothing;
        const bool t = prevReady && i < connections && smoothConnections[i];
        const bool u = nextConnects && next->smoothConnections[i];

        // A and B are corners i and i + 1 of this ring, C and D the same corners of the next ring.
        // On a smooth ring with no neighbour to share, edge 0 takes slots 0 to 3; edge 1 then
        // reuses 1 as A and 3 as C and adds 4 and 5.
        face.indexA = r ? facesVerticesIDs[i - 1].indexB : t ? prev->facesVerticesIDs[i].indexC : fresh();
        face.indexB = w ? facesVerticesIDs[0].indexA : t ? prev->facesVerticesIDs[i].indexD : fresh();
        face.indexC = r ? facesVerticesIDs[i - 1].indexD : u ? next->facesVerticesIDs[i].indexA : fresh();
        face.indexD = w ? facesVerticesIDs[0].indexC : u ? next->facesVerticesIDs[i].indexB : fresh();
        face.completed = true;
    }
}

void LineMeshPosition::RefreshVertices(const LineMeshPosition* next, std::vector<Vector3>& vertices) const {
    if (!next || isLast) return;
    const size_t n = shape3D.size();
    // Both rings need the same number of points, because corner i here is joined to corner i
    // there. Otherwise the vertices stay as they are.
    if (facesVerticesIDs.size() != n || next->shape3D.size() != n || n == 0) return;
    const int count = static_cast<int>(vertices.size());
    Vector3* out = vertices.data();
    const Vector3* here = shape3D.data();
    const Vector3* there = next->shape3D.data();
    for (size_t i = 0; i < n; ++i) {
        const FaceVerticesIDs& f = facesVerticesIDs[i];
        if (!f.completed || f.indexA >= count || f.indexB >= count || f.indexC >= count || f.indexD >= count)
            continue;
        size_t j = i + 1 == n ? 0 : i + 1;
        // A shared slot may be written by several quads, but they take it from the same ring
        // point, so the order does not matter.
        out[f.indexA] = here[i];
        out[f.indexB] = here[j];
        out[f.indexC] = there[i];
        out[f.indexD] = there[j];
    }
}

void LineMeshPosition::RefreshUVsCoords(const LineMeshPosition* /*previousPosition*/,
                                        const LineMeshPosition* next, std::vector<Vector2>& uvs) const {
    if (!next || isLast) return;
    const int n = static_cast<int>(shape3D.size());
    if (static_cast<int>(facesVerticesIDs.size()) != n || n == 0) return;
    const int ids = static_cast<int>(materialIDs.size());
    // Edges beyond the end of materialIDs count as material 0.
    auto material = [&](int i) { return i < ids ? materialIDs[i] : 0; };
    // Edge lengths of this ring, measured once.
    float stackLengths[64];
    thread_local std::vector<float> heapLengths;
    float* lengths = stackLengths;
    // Rings of up to 64 edges need no heap memory, and larger ones reuse one buffer per thread.
    if (n > 64) {
        heapLengths.resize(n);
        lengths = heapLengths.data();
    }
    for (int i = 0; i < n; ++i)
        lengths[i] = Vector3::Distance(shape3D[i], shape3D[i + 1 == n ? 0 : i + 1]);
    auto edgeLength = [&](int i) { return lengths[i]; };

    // Start where a run of one material begins, so no run is split at edge 0. Edges are scanned
    // 0, n - 1, n - 2, ...
    int start = 0;
    // With materials 0, 0, 1, 0, edge 0 matches edge 3, but edge 3 differs from edge 2, so the
    // walk starts at 3. Edges 3, 0 and 1 then form one run and edge 2 another. A ring of one
    // material starts at 0.
    for (int k = 0; k < n; ++k) {
        int e = k == 0 ? 0 : n - k;
        if (material(e) != material(e == 0 ? n - 1 : e - 1)) {
            start = e;
            break;
        }
    }

    const float vNear0 = distanceOnLine;
    // This adds the segment's length instead of reading next's distance, which is 0 if next is the
    // first point and would run the texture backwards over that segment.
    const float vFar0 = distanceOnLine + next->lenght;
    const int count = static_cast<int>(uvs.size());
    float total = 0.0f, before = 0.0f, previousLength = 0.0f;
    int previousMaterial = 0;
    for (int k = 0; k < n; ++k) {
        const int i = start + k < n ? start + k : start + k - n;
        const int m = material(i);
        const float length = edgeLength(i);
        if (k == 0 || m != previousMaterial) {
            // A new run: its total length, in ring order while the material stays the same.
            total = 0.0f;
            for (int q = 0; q < n; ++q) {
                int e = i + q < n ? i + q : i + q - n;
                if (material(e) != m) break;
                total += edgeLength(e);
            }
            before = 0.0f;
        } else {
            before += previousLength;
        }
        previousLength = length;
        previousMaterial = m;

        // u goes from 0 to 1 across a run in proportion to edge length: edges of 1 and 3 get 0 to
        // 0.25 and 0.25 to 1. A run of zero length gets 0 instead of a division by zero.
        float u0 = total > 0.0f ? before / total : 0.0f;
        float u1 = total > 0.0f ? (before + length) / total : 0.0f;
        float vNear = vNear0, vFar = vFar0;
        if (m >= 0 && m < static_cast<int>(UVsOptions.size())) {
            const UVsOption& o = UVsOptions[m];
            // The offset is added before scaling, so it is scaled too: u 0.5 with offset 0.1 and
            // tilling 2 gives 1.2.
            u0 = (u0 + o.offset.x) * o.tilling.x;
            u1 = (u1 + o.offset.x) * o.tilling.x;
            vNear = (vNear + o.offset.y) * o.tilling.y;
            vFar = (vFar + o.offset.y) * o.tilling.y;
        }
        const FaceVerticesIDs& f = facesVerticesIDs[i];
        if (!f.completed || f.indexA >= count || f.indexB >= count || f.indexC >= count || f.indexD >= count)
            continue;
        uvs[f.indexA] = {u0, vNear};
        uvs[f.indexB] = {u1, vNear};
        uvs[f.indexC] = {u0, vFar};
        uvs[f.indexD] = {u1, vFar};
    }
}

// Appends to the shared lists without blanking anything. Triangles from an earlier call have to go
// through RemoveTriangles first, because clearing the records here loses track of their slots.
void LineMeshPosition::GenerateTriangles(std::vector<SubTriangles>& subTriangles) {
    for (SubTriangles& record : trianglesIDs)
        record.triangles.clear();
    if (isLast || facesVerticesIDs.empty()) return;
    const int n = static_cast<int>(facesVerticesIDs.size());
    const int ids = static_cast<int>(materialIDs.size());
    for (int i = 0; i < n; ++i) {
        const FaceVerticesIDs& f = facesVerticesIDs[i];
        if (!f.completed) continue;
        const int m = std::max(0, i < ids ? materialIDs[i] : 0);
        if (static_cast<int>(subTriangles.size()) <= m) subTriangles.resize(m + 1);
        if (static_cast<int>(trianglesIDs.size()) <= m) trianglesIDs.resize(m + 1);
        std::vector<int>& list = subTriangles[m].triangles;
        std::vector<int>& record = trianglesIDs[m].triangles;
        const int at = static_cast<int>(list.size());
        list.insert(list.end(), {f.indexB, f.indexA, f.indexC, f.indexC, f.indexD, f.indexB});
        // The record holds positions in the list, not vertex indices: if the list had 12 entries,
        // this quad records 12 to 17.
        record.insert(record.end(), {at, at + 1, at + 2, at + 3, at + 4, at + 5});
    }
}

void LineMeshPosition::RemoveTriangles(std::vector<SubTriangles>& subTriangles) {
    const int lists = static_cast<int>(subTriangles.size());
    for (int m = 0; m < static_cast<int>(trianglesIDs.size()) && m < lists; ++m) {
        std::vector<int>& list = subTriangles[m].triangles;
        const int size = static_cast<int>(list.size());
        // Slots are set to 0 rather than erased, since erasing would shift the positions other
        // points have recorded. Three equal indices make a triangle without area, which draws
        // nothing.
        for (int at : trianglesIDs[m].triangles)
            if (at >= 0 && at < size) list[at] = 0;
    }
    // Blanked once: a second removal must not blank slots another point may own by then.
    for (SubTriangles& record : trianglesIDs)
        record.triangles.clear();
}

// Drops this point's own records and leaves the shared lists alone, so a later RemoveTriangles
// finds nothing to blank.
void LineMeshPosition::ForgetMeshData() {
    facesVerticesIDs.clear();
    for (SubTriangles& record : trianglesIDs)
        record.triangles.clear();
}

void LineMeshPosition::GenerateExtremityMeshData(std::vector<Vector3>& vertices, std::vector<Vector2>& UVs,
                                                 std::vector<SubTriangles>& subTriangles, int extremityID,
                                                 int shapeLenght, bool end) const {
    const int n = static_cast<int>(shape2D.size());
    // The start cap uses slots 0 to n - 1 and the end cap n to 2n - 1. Nothing is added here, so
    // the caller has to size the arrays, and writes past their end are skipped.
    const int base = end ? n : 0;
    RefreshExtremityVertices(vertices, end);
    for (int i = 0; i < n && base + i < static_cast<int>(UVs.size()); ++i)
        UVs[base + i] = Vector2::zero;

    if (extremityID < 0 || extremityID >= static_cast<int>(subTriangles.size()) || n < 3) return;
    std::vector<int>& list = subTriangles[extremityID].triangles;
    // The ears of this cross-section, in the order they are cut; the end cap is flipped so that it
    // faces the other way.
    thread_local std::vector<int> ears;
    ears.clear();
    MyLib::TriangulatePolylon(shape2D, end, ears);
    // A polygon of n corners is cut into n - 2 triangles, so the end cap's come after the start
    // cap's. With shapeLenght 4, its first index goes to entry 6.
    const int firstSlot = end ? shapeLenght - 2 : 0;
    const int size = static_cast<int>(list.size());
    for (size_t k = 0; k < ears.size(); ++k) {
        const int at = (firstSlot + static_cast<int>(k / 3)) * 3 + static_cast<int>(k % 3);
        if (at >= 0 && at < size) list[at] = base + ears[k];
    }
}

void LineMeshPosition::RefreshExtremityVertices(std::vector<Vector3>& vertices, bool end) const {
    const int n = static_cast<int>(shape3D.size());
    const int base = end ? static_cast<int>(shape2D.size()) : 0;
    for (int i = 0; i < n && base + i < static_cast<int>(vertices.size()); ++i)
        vertices[base + i] = shape3D[i];
}

void LineMeshPosition::RefreshExtremityUVs(std::vector<Vector2>& UVs, bool end) const {
    const int n = static_cast<int>(shape2D.size());
    if (n == 0) return;
    float xMin = Mathf::Infinity, xMax = Mathf::NegativeInfinity;
    float yMin = Mathf::Infinity, yMax = Mathf::NegativeInfinity;
    for (Vector2 p : shape2D) {
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
    }
    // A tilling of 0 counts as 1; otherwise the cap would be squeezed onto a single texture line.
    const float tx = extremityUVsTilling.x == 0.0f ? 1.0f : extremityUVsTilling.x;
    const float ty = extremityUVsTilling.y == 0.0f ? 1.0f : extremityUVsTilling.y;
    const int base = end ? n : 0;
    for (int i = 0; i < n && base + i < static_cast<int>(UVs.size()); ++i) {
        Vector2 p = shape2D[i];
        float u, v;
        // The end cap is seen from the other side: mirrored on both axes.
        if (!end) {
            // The cross-section's bounding box is mapped to 0 to 1. A shape with no extent on an
            // axis gets 0 there, which avoids dividing by zero.
            u = xMax == xMin ? 0.0f : (p.x - xMin) / (xMax - xMin);
            v = yMax == yMin ? 0.0f : (p.y - yMin) / (yMax - yMin);
        } else {
            u = xMax == xMin ? 0.0f : (p.x - xMax) / (xMin - xMax);
            v = yMax == yMin ? 0.0f : (p.y - yMax) / (yMin - yMax);
        }
        // Unlike on the tube's sides, the offset is added after scaling: 0.5 with tilling 2 and
        // offset 0.1 gives 1.1.
        UVs[base + i] = {Mathf::Clamp01(u) * tx + extremityUVsOffset.x,
                         Mathf::Clamp01(v) * ty + extremityUVsOffset.y};
    }
}

}  // namespace game
