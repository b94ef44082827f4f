#pragma once
// LineMeshRenderer: a tube mesh swept along a list of points (LineMeshPosition), with one
// sub-mesh per material slot, loaded into the mesh filter and, when useMeshCollider, the mesh
// collider of its object.
//
// Two ways to build it, one data model:
// Loading: after each rebuild the shared lists go into the mesh (named "LineMesh", normals and
// bounds recomputed), which is handed to the MeshFilter and, when useMeshCollider, to the
// MeshCollider of the same object; with neither, the data is built but nothing is loaded.
// A full rebuild loads everything. An edit loads only what it wrote: the vertices of the
// refreshed points' quads and caps and the triangle slots it blanked or appended, so the mesh
// recomputes the normals around them, grows its bounds and sends only those vertices to the GPU;
// with an unchanged topology no triangle is copied or checked. The collider is fed only when
// the line's vertices or triangles changed, and rebuilds its triangle list only on topology
// changes.
//
//  - Authored lines (rails, trunks) are built in one go by Refresh(), usually from the
//    LineMeshRenderRefresher at creation.
//  - Lines edited every frame (the knife's ring, a trunk being dug, a growing spiral) are changed
//    through Insert / RemoveAt / the setters. Each edit only records a refresh request for the
//    points it affects; once per frame, after all updates (LateUpdate, late in the phase through
//    kExecutionOrder so edits made by other LateUpdates are included), the requested points and
//    the points that depend on them are recomputed and the mesh is reloaded once.
//
// Frame phases: edits from any phase; the rebuild in LateUpdate; queries (GetPositionAndDirection)
// from any phase, reading the points as of the last rebuild.
//
// Points are stored by value: a LineMeshPosition* returned by Insert, GetNextPosition, ... stays
// valid until the next Insert or RemoveAt. Indices outside the list are reported with fixed
// messages through the error log and the call changes nothing.
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Mesh.h"
#include "game/lines/LineMeshPosition.h"
#include "game/lines/LineShape.h"
#include "game/lines/SubTriangles.h"
#include "game/lines/UVsOption.h"
#include "game/util/GameCommon.h"

namespace engine {
class MeshCollider;
class MeshFilter;
class MeshRenderer;
}  // namespace engine

namespace game {

class LineMeshRenderer : public ComponentT<LineMeshRenderer> {
public:
    // After every other LateUpdate of the frame (the camera and effects run at 0 or below).
    static constexpr int kExecutionOrder = 1000;

    // What changed on a point since the last rebuild. The first four move vertices; the last four
    // change which vertices exist (topology).
    struct RefreshRequest {
        bool position = false;
        bool rotation = false;
        bool scale = false;
        bool shape = false;
        bool shapeSize = false;
        bool smoothGroup = false;
        bool smoothConnection = false;
        bool materialIDs = false;

        RefreshRequest& operator|=(const RefreshRequest& o);
        bool geometry() const { return position || rotation || scale || shape || shapeSize; }
        bool topology() const { return shapeSize || smoothGroup || smoothConnection || materialIDs; }
        static RefreshRequest All();
        static RefreshRequest Topology();
    };

    // ---- Authored ----
    bool loop = false;
    std::vector<LineMeshPosition> positions;
    // An authored cross-section (shapes/...): when set it replaces shape, smoothGroup and, when it
    // lists them, materialIDs, at creation (and before any build that comes first).
    std::shared_ptr<LineShape> shapeAsset;
    // Mitre limit copied into every point.
    float maxStretching = 10.0f;
    // Default cross-section of new points (clockwise); its length n sizes the cap reservations, and
    // every point of the line must keep that length.
    std::vector<Vector2> shape{{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
    // Cross-section scale of new points.
    float scale = 1.0f;
    // Width factors along the normalized length (full rebuild only).
    AnimationCurve widthX = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    AnimationCurve widthY = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    // Twist of points: twistOffset + twistRange * twist(normalized length), degrees (full rebuild).
    float twistOffset = 0.0f;
    float twistRange = 360.0f;
    AnimationCurve twist = AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
    // Defaults of new points' per-edge lists (n entries each when set).
    std::vector<int> smoothGroup;
    bool loopSmoothing = true;
    // Point indices hard-connected to the previous point.
    std::vector<int> lineSmoothBreak;
    std::vector<int> materialIDs;
    std::vector<UVsOption> UVsOptions;
    // Sub-mesh of the start cap and of the end cap.
    int startExtremityID = 0;
    int endExtremityID = 0;
    // Every connection between points is hard.
    bool breakAll = true;
    // Editor display switches; no effect in the game.
    bool showPositions = false;
    bool showShapes = false;
    bool showConnections = false;
    bool showVertices = false;
    bool showTriangles = false;
    // The mesh is also given to the mesh collider.
    bool useMeshCollider = true;
    // The mesh built. An authored one is replaced by a copy at creation, so the shared asset is
    // never edited; the line destroys its copy when it is destroyed.
    std::shared_ptr<Mesh> mesh;

    template <class V>
    void Fields(V& v) {
        v("loop", loop);
        v("positions", positions);
        v("shapeAsset", shapeAsset);
        v("maxStretching", maxStretching);
        v("shape", shape);
        v("scale", scale);
        v("widthX", widthX);
        v("widthY", widthY);
        v("twistOffset", twistOffset);
        v("twistRange", twistRange);
        v("twist", twist);
        v("smoothGroup", smoothGroup);
        v("loopSmoothing", loopSmoothing);
        v("lineSmoothBreak", lineSmoothBreak);
        v("materialIDs", materialIDs);
        v("UVsOptions", UVsOptions);
        v("startExtremityID", startExtremityID);
        v("endExtremityID", endExtremityID);
        v("breakAll", breakAll);
        v("showPositions", showPositions);
        v("showShapes", showShapes);
        v("showConnections", showConnections);
        v("showVertices", showVertices);
        v("showTriangles", showTriangles);
        v("useMeshCollider", useMeshCollider);
        v("mesh", mesh);
    }

    // ---- Lifecycle ----
    void Awake() override;
    void Start() override;
    // The once-per-frame rebuild of the requested points; nothing happens without requests.
    void LateUpdate() override;
    void OnDestroy() override;

    // ---- Building ----
    // Full rebuild: every point, every vertex, the caps (open lines of more than one point), the mesh.
    void Refresh();
    // The next rebuild starts the shared lists from scratch.
    void Regenerate();
    // No points, no requests, empty shared lists (the cap reservations only) and an empty mesh.
    void ClearLine();
    void SetLoop(bool isLooping);

    // ---- Editing ----
    LineMeshPosition* Add();
    // A new point at index in [0, count], set up from the renderer's defaults; nullptr outside.
    LineMeshPosition* Insert(int index);
    void RemoveAt(int index, bool regenerate = false);
    int IndexOf(const LineMeshPosition* position) const;

    void SetPosition(int index, Vector3 position);
    void SetPosition(const LineMeshPosition* point, Vector3 position) {
        SetPosition(IndexOf(point), position);
    }
    void SetRotation(int index, Quaternion rotation);
    void SetRotation(const LineMeshPosition* point, Quaternion rotation) {
        SetRotation(IndexOf(point), rotation);
    }
    void SetScale(int index, Vector2 scale);
    void SetScale(const LineMeshPosition* point, Vector2 s) { SetScale(IndexOf(point), s); }
    void SetTwist(int index, float twist);
    void SetTwist(const LineMeshPosition* point, float t) { SetTwist(IndexOf(point), t); }
    void SetShape(int index, const std::vector<Vector2>& shape);
    void SetShape(const LineMeshPosition* point, const std::vector<Vector2>& s) {
        SetShape(IndexOf(point), s);
    }
    void SetSmoothGroup(int index, const std::vector<int>& smoothGroup);
    void SetSmoothGroup(const LineMeshPosition* point, const std::vector<int>& g) {
        SetSmoothGroup(IndexOf(point), g);
    }
    void SetLoopSmoothing(int index, bool loopSmoothing);
    void SetLoopSmoothing(const LineMeshPosition* point, bool b) { SetLoopSmoothing(IndexOf(point), b); }
    // With regenerate, a full regeneration is requested first (even for an index out of range).
    void SetSmoothConnection(int index, const std::vector<bool>& smoothConnections, bool regenerate = false);
    void SetSmoothConnection(const LineMeshPosition* point, const std::vector<bool>& c,
                             bool regenerate = false) {
        SetSmoothConnection(IndexOf(point), c, regenerate);
    }
    void SetMaterialIDs(int index, const std::vector<int>& materialIDs);
    void SetMaterialIDs(const LineMeshPosition* point, const std::vector<int>& ids) {
        SetMaterialIDs(IndexOf(point), ids);
    }

    // ---- Queries ----
    // World position and rotation at a distance along the line: extrapolated straight behind the
    // first point and beyond the last, interpolated between the points in between. With
    // ignoreTwist the roll of the points is taken out, so a rider does not roll with a twisted
    // rail. startID and reverse are accepted and have no effect.
    void GetPositionAndDirection(float distanceOnLine, Vector3& position, Quaternion& rotation,
                                 int startID = 0, bool reverse = false, bool ignoreTwist = false) const;
    // Neighbours of a point (wrapping on a looping line), nullptr at the ends of an open line; an
    // index outside the list logs "index out of bounds" and gives nullptr.
    LineMeshPosition* GetNextPosition(int index);
    LineMeshPosition* GetPreviousPosition(int index);

    LineMeshPosition* firstPosition() { return positions.empty() ? nullptr : &positions.front(); }
    LineMeshPosition* lastPosition() { return positions.empty() ? nullptr : &positions.back(); }
    // The last point's distance along the line, 0 when empty.
    float lenght() const { return positions.empty() ? 0.0f : positions.back().distanceOnLine; }
    int count() const { return static_cast<int>(positions.size()); }

    // ---- Shared mesh data (read-only views for riders, effects and tests) ----
    const std::vector<Vector3>& verticesMain() const { return verticesMain_; }
    const std::vector<Vector2>& UVsMain() const { return UVsMain_; }
    const std::vector<SubTriangles>& subTrianglesMain() const { return subTrianglesMain_; }
    const std::vector<std::optional<RefreshRequest>>& refreshRequests() const { return refreshRequests_; }
    const std::vector<int>& refreshRequestsIDs() const { return refreshRequestsIDs_; }
    bool regenerateAllVertices() const { return regenerateAllVertices_; }

private:
    void ApplyShapeAsset();
    void AddRequest(int index, const RefreshRequest& flags);
    void InsertRequest(int slot, int index, const RefreshRequest& flags);
    void ProcessRequests();
    void ResetSharedLists();
    void CreateReservedTriangles();
    void GenerateCap(LineMeshPosition& point, bool end, int extremityID);
    void RefreshCap(LineMeshPosition& point, bool end);
    void LoadMesh();
    // What the mesh lacks since the last load (only noted while the mesh is in step).
    void NoteFaces(const LineMeshPosition& point);
    void NoteTriangles(const LineMeshPosition& point);
    void NoteCap(bool end, int extremityID, bool triangles);
    // Blanks the point's triangles, noting the slots.
    void BlankTriangles(LineMeshPosition& point);
    void FeedCollider(bool topologyChanged, bool verticesChanged);
    bool InRange(int index) const { return index >= 0 && index < count(); }
    // Neighbours without logging, for the rebuild.
    LineMeshPosition* NextOf(int index);
    LineMeshPosition* PreviousOf(int index);
    std::vector<bool> DefaultConnections(int index) const;

    // Found on the same object when first needed.
    Ref<MeshFilter> meshFilter;
    Ref<MeshCollider> meshCollider;
    Ref<MeshRenderer> lineRenderer;
    bool ownsMesh_ = false;
    bool shapeAssetApplied_ = false;
    // The triangles handed to the collider (kept to reuse its storage every frame).
    std::vector<int> colliderTriangles_;
    Ref<MeshCollider> fedCollider_;

    // Partial loading: the mesh holds the shared lists as of the last load (meshInSync_, and its
    // versions are the ones this line left), apart from the vertex indices and, per triangle
    // list, the index positions written since.
    bool meshInSync_ = false;
    uint64_t loadedVertexVersion_ = 0;
    uint64_t loadedIndexVersion_ = 0;
    std::vector<int> changedVertices_;
    std::vector<std::vector<int>> changedTriangles_;

    std::vector<Vector3> verticesMain_;
    std::vector<Vector2> UVsMain_;
    std::vector<SubTriangles> subTrianglesMain_;
    std::vector<std::optional<RefreshRequest>> refreshRequests_;
    std::vector<int> refreshRequestsIDs_;
    bool regenerateAllVertices_ = false;
};

}  // namespace game
