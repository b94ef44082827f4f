/*
 * Supplies collision shapes, bounds, nearest points and mass data for a triangle mesh or its
 * convex hull. SetMesh stores new data in vertices_ and triangles_; Apply turns it into the hull
 * or the triangle tree that the shape is built from. After the first time, Apply runs through
 * PrepareGeometry, which limits data changes to one rebuild per frame. CreateShape chooses by
 * convex_, so after SetConvex the geometry has to be prepared before a shape is created.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/ConvexHull.h"
#include "engine/physics/ShapeGeometry.h"
#include "engine/time/Time.h"

namespace engine {

using namespace physics_detail;

namespace {
// Hulls carry a thin collision margin (Bullet keeps it outside the corners) for robust contacts.
constexpr float kHullMargin = 0.01f;

// Nearest point of triangle abc to p (Ericson's region test).
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    // The d values project p onto the two edges from each corner; va, vb and vc are the unscaled
    // barycentric weights. With a = (0,0,0), b = (2,0,0), c = (0,2,0) and p = (0.5,0.5,3), they
    // come to 8, 4 and 4, so v = w = 0.25 and the result is (0.5,0.5,0). For p = (1,-1,0), vc is
    // -8 and the ab edge case returns (1,0,0).
    Vector3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    Vector3 bp = p - b;
    float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    Vector3 cp = p - c;
    float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    float denom = va + vb + vc;
    if (denom == 0) return a;  // degenerate triangle
    float v = vb / denom, w = vc / denom;
    return a + ab * v + ac * w;
}

std::vector<Vector3> Scaled(const std::vector<Vector3>& points, const Vector3& scale) {
    std::vector<Vector3> out;
    out.reserve(points.size());
    for (const Vector3& p : points)
        out.push_back(Vector3::Scale(p, scale));
    return out;
}
}  // namespace

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(const std::vector<Vector3>& vertices, const std::vector<int>& triangles) {
    bool valid = triangles.size() % 3 == 0;
    // The sign is tested before the cast, which would turn a negative index into a huge one. With
    // three vertices, index 3 is refused and the whole mesh is emptied.
    for (size_t i = 0; valid && i < triangles.size(); ++i)
        valid = triangles[i] >= 0 && static_cast<size_t>(triangles[i]) < vertices.size();
    // The same data again (a line reloaded without a change) rebuilds nothing, so nothing resting
    // on the mesh is disturbed.
    if (valid && everApplied_ && triangles == triangles_ && vertices == vertices_) return;
    if (valid) {
        vertices_ = vertices;
        triangles_ = triangles;
    } else {
        Log::Error("MeshCollider on '", gameObject() ? gameObject()->name() : "",
                   "': triangle indices must come in triples within the vertex range");
        vertices_.clear();
        triangles_.clear();
    }
    pending_ = true;
    // Nothing in the simulation uses the geometry before it is first applied.
    if (!everApplied_) Apply();
    MarkShapeDirty();
}

void MeshCollider::SetConvex(bool convex) {
    if (convex_ == convex) return;
    convex_ = convex;
    MarkShapeDirty();
}

bool MeshCollider::PrepareGeometry() {
    bool modeChanged = everApplied_ && appliedConvex_ != convex_;
    // A change of mode is applied at once, while new data waits if geometry was already applied
    // this frame. Several SetMesh calls in one frame therefore cost one later rebuild, with the
    // last data.
    if (!modeChanged && !(pending_ && appliedFrame_ != Time::frameCount())) return false;
    Apply();
    return true;
}

void MeshCollider::Apply() {
    everApplied_ = true;
    appliedFrame_ = Time::frameCount();
    pending_ = false;
    appliedConvex_ = convex_;
    // An existing tree is left alone in convex mode, so switching back with the same triangles can
    // refit it instead of building a new one.
    if (convex_) {
        hull_ = ComputeConvexHull(vertices_);
        return;
    }
    hull_.clear();
    if (triangles_.empty()) {
        tree_.reset();
        meshInterface_.reset();
        meshVertices_.clear();
        meshTriangles_.clear();
        return;
    }
    if (tree_ && triangles_ == meshTriangles_ && vertices_.size() == meshVertices_.size()) {
        // Same topology: move the vertices in place and refit the tree's boxes.
        std::copy(vertices_.begin(), vertices_.end(), meshVertices_.begin());
        Bounds box(meshVertices_[0], Vector3::zero);
        for (const Vector3& v : meshVertices_)
            box.Encapsulate(v);
        tree_->refitTree(ToBt(box.min()), ToBt(box.max()));
        return;
    }
    // The tree refers to the interface and the interface to the arrays, so they are released in
    // that order before the arrays are replaced.
    tree_.reset();
    meshInterface_.reset();
    meshVertices_ = vertices_;
    meshTriangles_ = triangles_;
    meshInterface_ = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(meshTriangles_.size() / 3), meshTriangles_.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(meshVertices_.size()), &meshVertices_[0].x, static_cast<int>(sizeof(Vector3)));
    tree_ = std::make_unique<btBvhTriangleMeshShape>(meshInterface_.get(), true, true);
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& scale) const {
    if (convex_) {
        if (hull_.empty()) return nullptr;
        std::vector<Vector3> points = Scaled(hull_, scale);
        // btConvexHullShape copies the points, so the scaled list may end with this function.
        auto hull = std::make_unique<btConvexHullShape>(&points[0].x, static_cast<int>(points.size()),
                                                        static_cast<int>(sizeof(Vector3)));
        hull->setMargin(kHullMargin);
        return hull;
    }
    if (!tree_) return nullptr;
    // The scaled shape refers to tree_ without owning it, so it must not be used after Apply has
    // replaced or dropped the tree.
    return std::make_unique<btScaledBvhTriangleMeshShape>(tree_.get(), ToBt(scale));
}

Bounds MeshCollider::ShapeBounds(const Vector3& position, const Quaternion& rotation,
                                 const Vector3& scale) const {
    const auto& corners = Corners();
    if (corners.empty()) return Bounds(position, Vector3::zero);
    // Starts from the first corner rather than from position, which may lie outside the mesh and
    // would stretch the box.
    Bounds box(position + rotation * Vector3::Scale(corners[0], scale), Vector3::zero);
    for (const Vector3& c : corners)
        box.Encapsulate(position + rotation * Vector3::Scale(c, scale));
    return box;
}

Vector3 MeshCollider::ShapeClosestPoint(const Vector3& p, const Vector3& scale) const {
    if (convex_) {
        if (hull_.empty()) return p;
        std::vector<Vector3> points = Scaled(hull_, scale);
        btConvexHullShape hull(&points[0].x, static_cast<int>(points.size()),
                               static_cast<int>(sizeof(Vector3)));
        // Without a margin the answer lies on the hull itself, not kHullMargin outside it.
        hull.setMargin(0);
        btGjkEpaSolver2::sResults result;
        btScalar d = btGjkEpaSolver2::SignedDistance(ToBt(p), 0, &hull, btTransform::getIdentity(), result);
        // A point inside or on the hull is its own nearest point. The triangle branch below
        // measures to the surface, so a point inside a closed mesh moves to the nearest face.
        return d <= 0 ? p : FromBt(result.witnesses[0]);
    }
    if (meshTriangles_.empty()) return p;
    Vector3 best = p;
    float bestDistance = Mathf::Infinity;
    // Reads the applied copies, so data still pending is not seen. Each query visits every
    // triangle, and squared distances are enough for the comparison.
    for (size_t i = 0; i + 2 < meshTriangles_.size(); i += 3) {
        Vector3 a = Vector3::Scale(meshVertices_[static_cast<size_t>(meshTriangles_[i])], scale);
        Vector3 b = Vector3::Scale(meshVertices_[static_cast<size_t>(meshTriangles_[i + 1])], scale);
        Vector3 c = Vector3::Scale(meshVertices_[static_cast<size_t>(meshTriangles_[i + 2])], scale);
        Vector3 q = ClosestOnTriangle(p, a, b, c);
        float d = (q - p).sqrMagnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = q;
        }
    }
    return best;
}

Collider::MassShape MeshCollider::ShapeMass(const Vector3& scale) const {
    const auto& corners = Corners();
    if (corners.empty()) return {};
    // Corners spanning -1 to 1, 0 to 1 and 0 to 3, with scale (2, 1, 1), give a box of size (4, 1,
    // 3): volume 12, centre (0, 0.5, 1.5).
    Bounds box(Vector3::Scale(corners[0], scale), Vector3::zero);
    for (const Vector3& c : corners)
        box.Encapsulate(Vector3::Scale(c, scale));
    Vector3 full = box.size();
    // The enclosing box stands in for the hull's volume and inertia.
    return {full.x * full.y * full.z, box.center, BoxUnitInertia(full)};
}

}  // namespace engine
