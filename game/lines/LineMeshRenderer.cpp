/*
 * Turns a list of points into one tube mesh, either at once through Refresh or piece by piece from
 * queued edits. The editing methods change a point and record flags for it and often its
 * neighbours; LateUpdate then hands the merged requests to ProcessRequests, which recomputes rings
 * first and quads and caps second. Both routes fill the same shared vertex, texture and triangle
 * lists and end in LoadMesh, which uploads the noted changes or replaces the whole mesh, then
 * feeds the collider. Changes are noted only while meshInSync_ holds, so code that rebuilds the
 * lists must clear that flag.
 */
#include "game/lines/LineMeshRenderer.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace game {

REGISTER_COMPONENT(LineMeshRenderer);

// Merging is a plain union, so a later request cannot cancel what an earlier one asked for. A flag
// added to the struct has to be added here too, or it is lost whenever two requests for one point
// meet.
LineMeshRenderer::RefreshRequest& LineMeshRenderer::RefreshRequest::operator|=(const RefreshRequest& o) {
    position |= o.position;
    rotation |= o.rotation;
    scale |= o.scale;
    shape |= o.shape;
    shapeSize |= o.shapeSize;
    smoothGroup |= o.smoothGroup;
    smoothConnection |= o.smoothConnection;
    materialIDs |= o.materialIDs;
    return *this;
}

// The values are positional, one per flag; a flag added to the struct without a value here would
// keep its default.
LineMeshRenderer::RefreshRequest LineMeshRenderer::RefreshRequest::All() {
    return {true, true, true, true, true, true, true, true};
}

// These flags change which vertices and triangles the quads use, not where the rings lie. Because
// shapeSize is among them, a pass that handles an end point with this request also cuts its cap
// again.
LineMeshRenderer::RefreshRequest LineMeshRenderer::RefreshRequest::Topology() {
    RefreshRequest r;
    r.shapeSize = r.smoothGroup = r.smoothConnection = r.materialIDs = true;
    return r;
}

// ---- Lifecycle ----

void LineMeshRenderer::ApplyShapeAsset() {
    // Awake and Refresh both call this, and whichever comes first does the work; the flag keeps a
    // second call from overwriting a shape changed since. Without an asset the flag stays clear,
    // so a later call can still apply one.
    if (shapeAssetApplied_ || !shapeAsset) return;
    shapeAssetApplied_ = true;
    shape = shapeAsset->Points();
    smoothGroup = shapeAsset->SmoothGroups();
    // The asset's materials win if there is one per edge. Otherwise the line's own list stays if
    // it fits, and failing that each edge gets material 0: an 8-point shape with 3 asset entries
    // and 8 own entries keeps its own.
    if (shapeAsset->materialIDs.size() == shape.size())
        materialIDs = shapeAsset->materialIDs;
    else if (materialIDs.size() != shape.size())
        materialIDs.assign(shape.size(), 0);
}

void LineMeshRenderer::Awake() {
    ApplyShapeAsset();
    // An authored (shared) mesh is never edited: this line works on its own copy.
    if (mesh && !ownsMesh_) {
        mesh = mesh->Clone();
        mesh->MarkDynamic();
        ownsMesh_ = true;
    }
}

void LineMeshRenderer::Start() {
    if (!meshFilter) meshFilter = GetComponent<MeshFilter>();
    if (!meshCollider) meshCollider = GetComponent<MeshCollider>();
}

// Edits made since the last pass are merged per point, so moving the same point ten times still
// costs one rebuild.
void LineMeshRenderer::LateUpdate() {
    if (!refreshRequestsIDs_.empty()) ProcessRequests();
}

// A mesh that the line neither created nor cloned is just released, because other objects may
// share it.
void LineMeshRenderer::OnDestroy() {
    if (mesh && ownsMesh_) mesh->DestroyResource();
    mesh.reset();
}

// ---- Requests ----

void LineMeshRenderer::AddRequest(int index, const RefreshRequest& flags) {
    InsertRequest(static_cast<int>(refreshRequestsIDs_.size()), index, flags);
}

void LineMeshRenderer::InsertRequest(int slot, int index, const RefreshRequest& flags) {
    // Out-of-range requests are dropped quietly. The editing methods rely on this when they ask
    // for index - 1 or index + 1 at an end of the line.
    if (!InRange(index)) return;
    // Growing comes before the reference below is taken, since a resize may move the entries.
    if (static_cast<int>(refreshRequests_.size()) <= index) refreshRequests_.resize(index + 1);
    std::optional<RefreshRequest>& request = refreshRequests_[index];
    // A point has at most one entry in the index list. A rotation and then a scale request for
    // point 3 leave one entry carrying both flags, and the slot of the second call is ignored.
    if (request) {
        *request |= flags;
        return;
    }
    request = flags;
    slot = std::clamp(slot, 0, static_cast<int>(refreshRequestsIDs_.size()));
    refreshRequestsIDs_.insert(refreshRequestsIDs_.begin() + slot, index);
}

// On a loop the last point wraps to the first, and a single point is its own neighbour. The
// pointer refers into positions, so inserting or removing points invalidates it.
LineMeshPosition* LineMeshRenderer::NextOf(int index) {
    if (index + 1 < count()) return &positions[index + 1];
    if (loop && !positions.empty()) return &positions[0];
    return nullptr;
}

LineMeshPosition* LineMeshRenderer::PreviousOf(int index) {
    if (index > 0) return &positions[index - 1];
    if (loop && !positions.empty()) return &positions.back();
    return nullptr;
}

// One flag per edge of the line's shape. A break at index separates the quads that start at that
// point from those of the point before it, giving a hard crease there; breakAll does so along the
// whole line.
std::vector<bool> LineMeshRenderer::DefaultConnections(int index) const {
    bool hard =
        breakAll || std::find(lineSmoothBreak.begin(), lineSmoothBreak.end(), index) != lineSmoothBreak.end();
    return std::vector<bool>(shape.size(), !hard);
}

// ---- Shared lists ----

void LineMeshRenderer::CreateReservedTriangles() {
    // The mesh still holds the old lists, so noting single changes would be meaningless. Clearing
    // the flag stops the Note methods and makes the next LoadMesh replace everything.
    meshInSync_ = false;
    const int n = static_cast<int>(shape.size());
    const int start = std::max(0, startExtremityID), end = std::max(0, endExtremityID);
    // Two caps of n - 2 triangles each, start cap slots first.
    const int reserved = std::max(0, 6 * n - 12);
    // This drops the quads' triangles along with the caps'. With n = 8 each reserved list gets 36
    // zeroed entries: 0 to 17 for the start cap and 18 to 35 for the end cap. Both ranges are
    // reserved even when the caps use different lists, so a cap's offset does not depend on its
    // material.
    subTrianglesMain_.assign(std::max(start, end) + 1, SubTriangles{});
    subTrianglesMain_[start].triangles.assign(reserved, 0);
    if (end != start) subTrianglesMain_[end].triangles.assign(reserved, 0);
}

// Points keep their positions, frames and rings; what goes is each link into the shared lists.
// Quads must be generated again for the whole line afterwards, not just for edited points.
void LineMeshRenderer::ResetSharedLists() {
    meshInSync_ = false;
    const size_t n = shape.size();
    verticesMain_.assign(2 * n, Vector3::zero);
    UVsMain_.assign(2 * n, Vector2::zero);
    CreateReservedTriangles();
    // Quads and triangle records of the old lists mean nothing in the new ones.
    for (LineMeshPosition& p : positions)
        p.ForgetMeshData();
}

// Needs the 2n cap vertices and the reserved triangle slots to exist already. The slots are noted
// as well as the vertices, since a new outline can be cut into different triangles.
void LineMeshRenderer::GenerateCap(LineMeshPosition& point, bool end, int extremityID) {
    point.GenerateExtremityMeshData(verticesMain_, UVsMain_, subTrianglesMain_, extremityID,
                                    static_cast<int>(shape.size()), end);
    point.RefreshExtremityUVs(UVsMain_, end);
    NoteCap(end, extremityID, true);
}

// For a cap that moved but kept its outline: its triangles still refer to the same vertex indices,
// so just positions and texture coordinates are rewritten.
void LineMeshRenderer::RefreshCap(LineMeshPosition& point, bool end) {
    point.RefreshExtremityVertices(verticesMain_, end);
    point.RefreshExtremityUVs(UVsMain_, end);
    NoteCap(end, end ? endExtremityID : startExtremityID, false);
}

// ---- What the mesh lacks ----

void LineMeshRenderer::NoteFaces(const LineMeshPosition& point) {
    // While out of sync the next load sends everything, so a record would be wasted work.
    if (!meshInSync_) return;
    for (const LineMeshPosition::FaceVerticesIDs& f : point.facesVerticesIDs) {
        // An uncompleted quad may still hold -1 corners, which are not vertex indices.
        if (!f.completed) continue;
        changedVertices_.insert(changedVertices_.end(), {f.indexA, f.indexB, f.indexC, f.indexD});
    }
}

// Called both for slots about to be blanked and for slots just appended, so a partial upload
// removes the old triangles and adds the new ones. The outer index is the material, matching the
// order of subTrianglesMain_.
void LineMeshRenderer::NoteTriangles(const LineMeshPosition& point) {
    if (!meshInSync_) return;
    if (changedTriangles_.size() < point.trianglesIDs.size())
        changedTriangles_.resize(point.trianglesIDs.size());
    for (size_t m = 0; m < point.trianglesIDs.size(); ++m) {
        const std::vector<int>& slots = point.trianglesIDs[m].triangles;
        changedTriangles_[m].insert(changedTriangles_[m].end(), slots.begin(), slots.end());
    }
}

// With n = 8 the end cap notes vertices 8 to 15 and, when its triangles were cut again, slots 18
// to 35. These ranges must match the layout that CreateReservedTriangles sets up.
void LineMeshRenderer::NoteCap(bool end, int extremityID, bool triangles) {
    if (!meshInSync_) return;
    const int n = static_cast<int>(shape.size());
    const int base = end ? n : 0;
    for (int i = 0; i < n; ++i)
        changedVertices_.push_back(base + i);
    if (!triangles || extremityID < 0 || n < 3) return;
    if (static_cast<int>(changedTriangles_.size()) <= extremityID) changedTriangles_.resize(extremityID + 1);
    // The cap's reserved slots: n - 2 triangles, the start cap's first.
    const int first = (end ? n - 2 : 0) * 3;
    for (int at = first; at < first + 3 * (n - 2); ++at)
        changedTriangles_[extremityID].push_back(at);
}

// The zeroed slots have to be noted too; otherwise a partial upload would leave the old triangles
// visible in the mesh.
void LineMeshRenderer::BlankTriangles(LineMeshPosition& point) {
    NoteTriangles(point);
    point.RemoveTriangles(subTrianglesMain_);
}

// ---- The per-frame rebuild ----

void LineMeshRenderer::ProcessRequests() {
    const size_t n = shape.size();
    // 1. Shared lists.
    if (regenerateAllVertices_) {
        ResetSharedLists();
    } else if (subTrianglesMain_.empty() ||
               (subTrianglesMain_.size() == 1 && subTrianglesMain_[0].triangles.empty())) {
        // Reached when the line has no triangles yet, so replacing the lists here loses no quads.
        CreateReservedTriangles();
        // A line built point by point has never had its cap entries reserved.
        if (verticesMain_.size() < 2 * n) {
            verticesMain_.assign(2 * n, Vector3::zero);
            UVsMain_.assign(2 * n, Vector2::zero);
        }
    }

    // 2. Ascending, so that distances along the line accumulate from earlier points.
    std::sort(refreshRequestsIDs_.begin(), refreshRequestsIDs_.end());

    // 3. Propagation. A follower is inserted right after the current entry, which keeps the list
    //    ascending when requests are far apart (appending would refresh a later point before an
    //    earlier one and accumulate a stale distance).
    for (size_t k = 0; k < refreshRequestsIDs_.size(); ++k) {
        // The list grows while it is walked, so the loop goes by index and looks at the size again
        // on each turn; an inserted follower is visited next and can pass its own flags on.
        const int j = refreshRequestsIDs_[k];
        if (!InRange(j)) {
            // A leftover entry would swallow later requests: InsertRequest would merge into it
            // without putting the index back in the list.
            if (j >= 0 && j < static_cast<int>(refreshRequests_.size())) refreshRequests_[j].reset();
            continue;
        }
        // Taken by value, because InsertRequest below may resize refreshRequests_ and move the
        // entry.
        const RefreshRequest request = *refreshRequests_[j];
        const int slot = static_cast<int>(k) + 1;
        // After a reset no point has quads, so the request must travel the whole line. That is why
        // a full rebuild is asked for at point 0; the step past the last point is dropped by
        // InsertRequest.
        if (regenerateAllVertices_) {
            InsertRequest(slot, j + 1, request);
        } else if (j + 1 < count() && !positions[j + 1].manualRotation) {
            // Distances are running sums, so a moved point shifts those after it. With five points
            // and no manual rotations, a position request on point 2 adds one for 3, and 3 in turn
            // adds one for 4. Scale, shape and the topology flags are not passed on.
            if (request.position) {
                RefreshRequest follow;
                follow.position = true;
                follow.rotation = request.rotation;
                InsertRequest(slot, j + 1, follow);
            } else if (request.rotation) {
                RefreshRequest follow;
                follow.rotation = true;
                InsertRequest(slot, j + 1, follow);
            }
        }
    }

    // 4. Frames and rings.
    for (int j : refreshRequestsIDs_) {
        if (!InRange(j)) continue;
        // All requested rings are finished before step 5, since a quad takes two corners from the
        // next point's ring and would otherwise mix new and old rings.
        if (refreshRequests_[j]->geometry()) positions[j].RefreshPosition(PreviousOf(j), NextOf(j), j == 0);
    }

    // 5. Mesh data.
    const int last = count() - 1;
    for (size_t k = 0; k < refreshRequestsIDs_.size(); ++k) {
        const int j = refreshRequestsIDs_[k];
        if (!InRange(j)) continue;
        const RefreshRequest request = *refreshRequests_[j];
        LineMeshPosition& point = positions[j];
        LineMeshPosition* prev = PreviousOf(j);
        LineMeshPosition* next = NextOf(j);

        // A ring that changed also ends the previous point's quads. When that point has no
        // request of its own its far corners would keep the old ring (a crack on hard-connected
        // lines), so they follow here, before this point writes its own corners.
        if (prev && (request.geometry() || request.topology())) {
            const int p = j > 0 ? j - 1 : last;
            // The list is ascending without duplicates, so a request for p can only sit directly
            // before k or, for point 0 on a loop, at the very end.
            const bool prevRequested =
                j > 0 ? (k > 0 && refreshRequestsIDs_[k - 1] == p) : (refreshRequestsIDs_.back() == p);
            if (!prevRequested) {
                prev->RefreshVertices(&point, verticesMain_);
                prev->RefreshUVsCoords(PreviousOf(p), &point, UVsMain_);
                NoteFaces(*prev);
            }
        }

        if (request.topology()) {
            // After a full reset the old triangles are already gone and the point has no records
            // of them.
            if (!regenerateAllVertices_) BlankTriangles(point);
            // Point 0 comes first in the pass, so it is given no previous point whose corners it
            // could share. On a loop the seam is reached from the other side, where the last point
            // has point 0 as its next.
            point.GenerateMeshData(j == 0 ? nullptr : prev, next, verticesMain_, UVsMain_);
            point.RefreshVertices(next, verticesMain_);
            point.RefreshUVsCoords(prev, next, UVsMain_);
            point.GenerateTriangles(subTrianglesMain_);
            NoteFaces(point);
            NoteTriangles(point);
        } else if (request.position || request.rotation || request.scale || request.shape) {
            point.RefreshVertices(next, verticesMain_);
            point.RefreshUVsCoords(prev, next, UVsMain_);
            NoteFaces(point);
        }

        // A changed outline needs its cap cut into triangles again; a moved, turned or scaled one
        // keeps them. With a single point both blocks below apply to it.
        const bool capShape = request.shape || request.shapeSize;
        const bool capMove = request.position || request.rotation || request.scale;
        if (j == 0) {
            if (capShape)
                GenerateCap(point, false, startExtremityID);
            else if (capMove)
                RefreshCap(point, false);
        }
        if (j == last) {
            if (capShape)
                GenerateCap(point, true, endExtremityID);
            else if (capMove)
                RefreshCap(point, true);
        }
        // Just the flags go here. The index list stays whole until the loop ends, because
        // prevRequested still looks up neighbours in it.
        refreshRequests_[j].reset();
    }

    // 6.
    LoadMesh();
    refreshRequestsIDs_.clear();
    regenerateAllVertices_ = false;
}

// ---- Building ----

void LineMeshRenderer::Refresh() {
    // The refresher may build the line before this component's own creation ran.
    ApplyShapeAsset();
    const int total = count();
    // An authored line that was never built carries no distances yet; the width and twist curves
    // are read along the normalized length, so measure it first.
    if (total > 1 && positions.back().distanceOnLine == 0.0f) {
        // Straight distances between neighbours are summed: points at 0, 3 and 7 on one axis get
        // distances 0, 3 and 7.
        float along = 0.0f;
        for (int i = 1; i < total; ++i) {
            along += Vector3::Distance(positions[i - 1].position, positions[i].position);
            positions[i].distanceOnLine = along;
        }
    }

    // 1. Points.
    const float lastDistance = total > 0 ? positions.back().distanceOnLine : 0.0f;
    for (int i = 0; i < total; ++i) {
        LineMeshPosition& p = positions[i];
        // The curves are read from 0 to 1: with distances 0, 2 and 8 the middle point reads them
        // at 0.25. A line of zero length reads them at 0 instead of dividing by zero. lastDistance
        // is taken before the loop because RefreshPosition rewrites the distances as it goes.
        const float t = lastDistance == 0.0f ? 0.0f : p.distanceOnLine / lastDistance;
        if (!p.manualScale) p.scale = {scale * widthX.Evaluate(t), scale * widthY.Evaluate(t)};
        if (!p.manualTwist) p.twist = twistOffset + twistRange * twist.Evaluate(t);
        if (!p.manualShape) p.shape2D = shape;
        p.maxStretching = maxStretching;
        p.RefreshPosition(PreviousOf(i), NextOf(i), i == 0);
    }

    // 2. Mesh data from scratch.
    ResetSharedLists();
    for (int i = 0; i < total; ++i) {
        LineMeshPosition& p = positions[i];
        // Line-wide settings changed after a point was inserted reach it here, unless its manual
        // flag is set.
        if (!p.manualSmoothing) {
            p.smoothConnections = DefaultConnections(i);
            p.smoothGroup = smoothGroup;
            p.loopSmoothing = loopSmoothing;
        }
        if (!p.manualMaterial) {
            p.materialIDs = materialIDs;
            p.UVsOptions = UVsOptions;
        }
        LineMeshPosition* prev = PreviousOf(i);
        LineMeshPosition* next = NextOf(i);
        p.GenerateMeshData(i == 0 ? nullptr : prev, next, verticesMain_, UVsMain_);
        p.RefreshVertices(next, verticesMain_);
        p.RefreshUVsCoords(prev, next, UVsMain_);
        p.GenerateTriangles(subTrianglesMain_);
    }

    // 3. Caps, on open lines only.
    if (!loop && total > 1) {
        GenerateCap(positions.front(), false, startExtremityID);
        GenerateCap(positions.back(), true, endExtremityID);
    }

    // 4.
    LoadMesh();
}

// Takes effect in the next LateUpdate, unlike Refresh. On a line without points the request is
// dropped and the flag waits until some later request triggers a pass.
void LineMeshRenderer::Regenerate() {
    regenerateAllVertices_ = true;
    AddRequest(0, RefreshRequest::Topology());
}

// Works at once. Pending requests go with the points they index, and the final LoadMesh puts a
// fresh mesh in place of the released one if there is a filter or collider to feed.
void LineMeshRenderer::ClearLine() {
    meshInSync_ = false;
    positions.clear();
    refreshRequests_.clear();
    refreshRequestsIDs_.clear();
    regenerateAllVertices_ = false;
    ResetSharedLists();
    if (mesh && ownsMesh_) mesh->DestroyResource();
    mesh.reset();
    LoadMesh();
}

// Closing or opening the line changes the neighbours of both end points, so both are asked for;
// the last one also gains or loses the quads that lead back to the first.
void LineMeshRenderer::SetLoop(bool isLooping) {
    if (isLooping == loop) return;
    loop = isLooping;
    RefreshRequest first;
    first.position = first.rotation = first.shape = true;
    AddRequest(0, first);
    AddRequest(count() - 1, RefreshRequest::All());
}

void LineMeshRenderer::LoadMesh() {
    // Repeated from Start because Refresh may be called before Start has run.
    if (!meshFilter) meshFilter = GetComponent<MeshFilter>();
    if (!meshCollider) meshCollider = GetComponent<MeshCollider>();
    if (!lineRenderer) lineRenderer = GetComponent<MeshRenderer>();
    // With nothing to feed, the lists stay as they are and the next load will be a full one.
    if (!meshFilter && !meshCollider) {
        meshInSync_ = false;
        return;
    }

    // One triangle list per material at least, so every material slot has a sub-mesh.
    const size_t materials = lineRenderer ? static_cast<size_t>(lineRenderer->materialCount()) : 0;
    if (subTrianglesMain_.size() < materials) subTrianglesMain_.resize(materials);

    if (!mesh || !mesh->alive()) {
        mesh = Mesh::Create("LineMesh");
        mesh->MarkDynamic();
        ownsMesh_ = true;
        meshInSync_ = false;
    }
    const int lists = static_cast<int>(subTrianglesMain_.size());
    // Nobody else wrote to the mesh since this line loaded it: only what the line wrote goes.
    const bool partial = meshInSync_ && mesh->vertexVersion() == loadedVertexVersion_ &&
                         mesh->indexVersion() == loadedIndexVersion_ && mesh->subMeshCount() == lists;
    bool topologyChanged = !partial;
    bool verticesChanged = !partial;
    if (partial) {
        // The size test also catches vertices that were appended without being noted.
        verticesChanged =
            !changedVertices_.empty() || mesh->vertexCount() != static_cast<int>(verticesMain_.size());
        if (verticesChanged) mesh->UpdateVertices(verticesMain_, UVsMain_, changedVertices_);
        for (int k = 0; k < lists; ++k) {
            const std::vector<int>& list = subTrianglesMain_[static_cast<size_t>(k)].triangles;
            const bool noted = static_cast<size_t>(k) < changedTriangles_.size() &&
                               !changedTriangles_[static_cast<size_t>(k)].empty();
            // A material's list is skipped if none of its slots were noted and its length is
            // unchanged. One that merely changed length still goes, with an empty slot list.
            if (!noted && list.size() == mesh->GetTriangles(k).size()) continue;
            static const std::vector<int> none;
            mesh->UpdateTriangles(k, list, noted ? changedTriangles_[static_cast<size_t>(k)] : none);
            topologyChanged = true;
        }
        mesh->RecalculateNormalsOfChanges();
    } else {
        // Everything is replaced, so the mesh is not cleared first: its lists keep their storage.
        // Vertices go first so the triangles validate against the new vertex count.
        mesh->SetVertices(verticesMain_);
        mesh->SetUVs(UVsMain_);
        mesh->SetSubMeshCount(lists);
        for (int k = 0; k < lists; ++k)
            mesh->SetTriangles(subTrianglesMain_[static_cast<size_t>(k)].triangles, k, false);
        mesh->RecalculateNormals();
        mesh->RecalculateBounds();
    }
    // Read after this line's own writes, so a different version at the next load means someone
    // else changed the mesh and a partial upload would build on wrong contents.
    loadedVertexVersion_ = mesh->vertexVersion();
    loadedIndexVersion_ = mesh->indexVersion();
    meshInSync_ = true;
    changedVertices_.clear();
    // The inner lists are cleared one by one so that they keep their storage for the next pass.
    for (std::vector<int>& slots : changedTriangles_)
        slots.clear();

    if (meshFilter && meshFilter->sharedMesh() != mesh) meshFilter->SetSharedMesh(mesh);
    FeedCollider(topologyChanged, verticesChanged);
}

void LineMeshRenderer::FeedCollider(bool topologyChanged, bool verticesChanged) {
    if (!useMeshCollider || !meshCollider) return;
    // A collider that was not fed before needs the full data even when nothing changed in this
    // pass.
    const bool newCollider = fedCollider_.get() != meshCollider.get();
    if (!newCollider && !topologyChanged && !verticesChanged) return;
    if (newCollider || topologyChanged) {
        // Blanked triangles (and unused cap slots) are left out: the collider gets real faces only.
        colliderTriangles_.clear();
        // If only positions changed, the triangle list from the last feed is used again. The
        // filter drops triples whose three indices are equal, such as 0, 0, 0. Vertices are not
        // compacted, so the indices need no remapping.
        for (const SubTriangles& list : subTrianglesMain_) {
            const std::vector<int>& t = list.triangles;
            for (size_t k = 0; k + 2 < t.size(); k += 3)
                if (t[k] != t[k + 1] || t[k + 1] != t[k + 2])
                    colliderTriangles_.insert(colliderTriangles_.end(), {t[k], t[k + 1], t[k + 2]});
        }
    }
    meshCollider->SetMesh(verticesMain_, colliderTriangles_);
    fedCollider_ = meshCollider;
}

// ---- Editing ----

LineMeshPosition* LineMeshRenderer::Add() {
    return Insert(count());
}

LineMeshPosition* LineMeshRenderer::Insert(int index) {
    if (index < 0 || index > count()) {
        Log::Error("Insert() index was out of range");
        return nullptr;
    }
    LineMeshPosition point;
    // A new point starts from the plain line-wide values; the width and twist curves are applied
    // by Refresh. Its position stays at zero until the caller sets it.
    point.scale = Vector2(scale, scale);
    point.twist = twistOffset;
    point.shape2D = shape;
    point.maxStretching = maxStretching;
    point.materialIDs = materialIDs;
    point.UVsOptions = UVsOptions;
    point.smoothGroup = smoothGroup;
    point.loopSmoothing = loopSmoothing;
    point.smoothConnections = DefaultConnections(index);
    positions.insert(positions.begin() + index, std::move(point));

    bool s;
    if (index == count() - 1) {
        AddRequest(index, RefreshRequest::All());
        s = !loop;
    } else {
        // Requests are keyed by index, so those at or after the new point move up before it gets
        // its own. With requests for 1 and 4, inserting at 2 leaves them at 1 and 5 with an empty
        // entry at 2.
        if (index < static_cast<int>(refreshRequests_.size()))
            refreshRequests_.insert(refreshRequests_.begin() + index, std::nullopt);
        for (int& id : refreshRequestsIDs_)
            if (id >= index) ++id;
        AddRequest(index, RefreshRequest::All());
        s = true;
    }
    // The point before now leads to a different neighbour, so its quads must be rebuilt:
    // smoothConnection alone already forces that, and s decides whether the remaining flags are
    // added.
    RefreshRequest previous;
    previous.position = previous.rotation = previous.smoothConnection = true;
    previous.scale = previous.shape = previous.shapeSize = previous.smoothGroup = previous.materialIDs = s;
    AddRequest(index - 1, previous);
    return &positions[index];
}

void LineMeshRenderer::RemoveAt(int index, bool regenerate) {
    if (!InRange(index)) {
        Log::Error("RemoveAt() index was out of range");
        return;
    }
    // Must come before the erase, which destroys the records of where the point's triangles lie.
    BlankTriangles(positions[index]);
    positions.erase(positions.begin() + index);

    // The removed point's request goes and later ones shift down before anything new is asked
    // for, so that a request for the point now at index is not dropped with it.
    if (index < static_cast<int>(refreshRequests_.size()))
        refreshRequests_.erase(refreshRequests_.begin() + index);
    refreshRequestsIDs_.erase(std::remove(refreshRequestsIDs_.begin(), refreshRequestsIDs_.end(), index),
                              refreshRequestsIDs_.end());
    for (int& id : refreshRequestsIDs_)
        if (id > index) --id;

    // Without this the removed point's vertices and blanked slots stay in the shared lists as
    // unused entries; a full rebuild gets rid of them.
    if (regenerate) {
        regenerateAllVertices_ = true;
        AddRequest(0, RefreshRequest::Topology());
    }
    RefreshRequest previous;
    previous.rotation = previous.smoothConnection = true;
    AddRequest(index - 1, previous);
    // The point that becomes the first one needs its frame, distances and start cap redone.
    if (index == 0) {
        RefreshRequest first;
        first.position = first.rotation = true;
        AddRequest(0, first);
    }
}

// Compares addresses, not contents, so it works for pointers into the current positions storage. A
// copy of a point gives -1, as do null and an empty line.
int LineMeshRenderer::IndexOf(const LineMeshPosition* position) const {
    if (!position || positions.empty()) return -1;
    const LineMeshPosition* begin = positions.data();
    if (position < begin || position >= begin + positions.size()) return -1;
    return static_cast<int>(position - begin);
}

void LineMeshRenderer::SetPosition(int index, Vector3 position) {
    if (!InRange(index)) {
        Log::Error("SetPosition() index was out of range");
        return;
    }
    positions[index].position = position;
    RefreshRequest turned;
    turned.rotation = true;
    RefreshRequest moved;
    moved.position = moved.rotation = true;
    // Each neighbour's forward axis bisects the two segments meeting there, and one of those
    // segments has just changed direction.
    AddRequest(index - 1, turned);
    AddRequest(index, moved);
    AddRequest(index + 1, turned);
}

void LineMeshRenderer::SetRotation(int index, Quaternion rotation) {
    if (!InRange(index)) {
        Log::Error("SetRotation() index was out of range");
        return;
    }
    LineMeshPosition& p = positions[index];
    p.rotation = rotation;
    p.manualRotation = true;
    p.manualTwist = true;
    RefreshRequest turned;
    turned.rotation = true;
    AddRequest(index - 1, turned);
}

void LineMeshRenderer::SetScale(int index, Vector2 s) {
    if (!InRange(index)) {
        Log::Error("SetScale() index was out of range");
        return;
    }
    positions[index].scale = s;
    positions[index].manualScale = true;
    RefreshRequest scaled;
    scaled.scale = true;
    // The previous point's quads end on this ring, so their far corners have to follow.
    AddRequest(index - 1, scaled);
    AddRequest(index, scaled);
}

void LineMeshRenderer::SetTwist(int index, float t) {
    if (!InRange(index)) {
        Log::Error("SetTwist() index was out of range");
        return;
    }
    positions[index].twist = t;
    positions[index].manualTwist = true;
    RefreshRequest turned;
    // Twist rolls the whole frame, so it is asked for as a rotation and travels on to later points
    // as one.
    turned.rotation = true;
    AddRequest(index, turned);
}

void LineMeshRenderer::SetShape(int index, const std::vector<Vector2>& newShape) {
    if (!InRange(index)) {
        Log::Error("SetShape() index was out of range");
        return;
    }
    LineMeshPosition& p = positions[index];
    const size_t previousLength = p.shape2D.size();
    p.shape2D = newShape;
    p.manualShape = true;
    const size_t n = newShape.size();
    // The per-edge lists follow the new length, repeating their last entry.
    p.materialIDs.resize(n, p.materialIDs.empty() ? 0 : p.materialIDs.back());
    // Growing {1, 2} to four edges gives {1, 2, 2, 2}; shrinking cuts the tail. An empty list is
    // filled with 0, which means hard edges.
    p.smoothGroup.resize(n, p.smoothGroup.empty() ? 0 : p.smoothGroup.back());
    const bool lastConnection = !p.smoothConnections.empty() && p.smoothConnections.back();
    p.smoothConnections.resize(n, lastConnection);

    // With the same number of points the existing vertices and triangles still fit and just need
    // new positions. The next point is asked for as well.
    if (n == previousLength) {
        RefreshRequest reshaped;
        reshaped.shape = true;
        AddRequest(index, reshaped);
        AddRequest(index + 1, reshaped);
        return;
    }
    // The caps are sized from the line's shape, so a lone point passes its new outline on to the
    // line before the lists are rebuilt.
    if (count() == 1) shape = newShape;
    regenerateAllVertices_ = true;
    AddRequest(0, RefreshRequest::Topology());
    RefreshRequest resized;
    resized.shapeSize = true;
    AddRequest(0, resized);
}

void LineMeshRenderer::SetSmoothGroup(int index, const std::vector<int>& groups) {
    if (!InRange(index)) {
        Log::Error("SetSmoothGroup() index was out of range");
        return;
    }
    LineMeshPosition& p = positions[index];
    if (groups.size() != p.shape2D.size()) {
        Log::Error("SetSmoothGroup() smoothGroup size doesn't match shape size");
        return;
    }
    // Groups decide which corners neighbouring edges share, so the next pass blanks this point's
    // triangles and appends fresh ones.
    p.smoothGroup = groups;
    p.manualSmoothing = true;
    RefreshRequest r;
    r.smoothGroup = true;
    AddRequest(index, r);
}

void LineMeshRenderer::SetLoopSmoothing(int index, bool value) {
    if (!InRange(index)) {
        Log::Error("SetLoopSmoothing() index was out of range");
        return;
    }
    positions[index].loopSmoothing = value;
    // One flag covers groups, loop smoothing and connections together: setting any of them stops
    // Refresh from filling in the other two.
    positions[index].manualSmoothing = true;
    RefreshRequest r;
    r.smoothGroup = true;
    AddRequest(index, r);
}

void LineMeshRenderer::SetSmoothConnection(int index, const std::vector<bool>& connections, bool regenerate) {
    if (regenerate) Regenerate();
    if (!InRange(index)) {
        Log::Error("SetSmoothConnection() index was out of range");
        return;
    }
    positions[index].smoothConnections = connections;
    positions[index].manualSmoothing = true;
    RefreshRequest r;
    r.smoothConnection = true;
    AddRequest(index, r);
}

void LineMeshRenderer::SetMaterialIDs(int index, const std::vector<int>& ids) {
    if (!InRange(index)) {
        Log::Error("SetMaterialIDs() index was out of range");
        return;
    }
    LineMeshPosition& p = positions[index];
    if (ids.size() != p.shape2D.size()) {
        Log::Error("SetMaterialIDs() materialIDs size doesn't match shape size");
        return;
    }
    p.materialIDs = ids;
    // The flag also protects the point's UVsOptions, which Refresh otherwise replaces together
    // with the material IDs.
    p.manualMaterial = true;
    RefreshRequest r;
    r.materialIDs = true;
    AddRequest(index, r);
}

// ---- Queries ----

void LineMeshRenderer::GetPositionAndDirection(float d, Vector3& outPosition, Quaternion& outRotation,
                                               int /*startID*/, bool /*reverse*/, bool ignoreTwist) const {
    const Transform* t = transform();
    // Without points there is no line to follow, so the object's own transform is the answer,
    // whatever d is.
    if (positions.empty()) {
        outPosition = t->position();
        outRotation = t->rotation();
        return;
    }
    Vector3 position;
    Quaternion rotation;
    float roll;
    const LineMeshPosition& head = positions.front();
    const LineMeshPosition& tail = positions.back();
    // Beyond either end the line continues straight along the end point's forward axis: with the
    // tail at distance 10, d = 12 lies 2 units past it. A negative d runs backwards from the head.
    if (d <= 0.0f) {
        rotation = head.rotation;
        position = head.position + Vector3::Normalize(rotation * Vector3::forward) * d;
        roll = head.twist;
    } else if (d >= tail.distanceOnLine) {
        rotation = tail.rotation;
        position =
            tail.position + Vector3::Normalize(rotation * Vector3::forward) * (d - tail.distanceOnLine);
        roll = tail.twist;
    } else {
        // Finds the first point strictly beyond d, which also steps over points at the same
        // distance.
        size_t b = 1;
        while (b < positions.size() && !(positions[b].distanceOnLine > d))
            ++b;
        if (b >= positions.size()) b = positions.size() - 1;
        const LineMeshPosition& pb = positions[b];
        const LineMeshPosition& pa = positions[b - 1];
        // With distances 0, 4 and 10 and d = 7, pb is the third point and f is (7 - 4) / 6 = 0.5.
        // A segment of zero length gives 0 rather than a division by zero.
        float f = pb.lenght > 0.0f ? (d - pa.distanceOnLine) / pb.lenght : 0.0f;
        f = Mathf::Clamp01(f);
        rotation = Quaternion::Lerp(pa.rotation, pb.rotation, f);
        position = pa.position + (pb.position - pa.position) * f;
        roll = pa.twist + f * (pb.twist - pa.twist);
    }
    // Multiplying on the right turns about the frame's own forward axis, so a roll of 30 degrees
    // is undone by -30 without changing the direction. This is done before the object's rotation
    // is applied.
    if (ignoreTwist && roll != 0.0f) rotation = rotation * Quaternion::AngleAxis(-roll, Vector3::forward);
    outPosition = t->TransformPoint(position);
    outRotation = t->rotation() * rotation;
}

// Null has two meanings: a bad index, which is logged, or the end of an open line, which is not.
LineMeshPosition* LineMeshRenderer::GetNextPosition(int index) {
    if (!InRange(index)) {
        Log::Error("index out of bounds");
        return nullptr;
    }
    return NextOf(index);
}

LineMeshPosition* LineMeshRenderer::GetPreviousPosition(int index) {
    if (!InRange(index)) {
        Log::Error("index out of bounds");
        return nullptr;
    }
    return PreviousOf(index);
}

}  // namespace game
