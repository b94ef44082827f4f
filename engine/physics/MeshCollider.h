#pragma once
// MeshCollider: a collider from mesh data (object space: vertices and triangle index triples).
//
// Non-convex (the default): the triangles themselves, for static colliders and kinematic
// bodies (a dynamic body cannot carry one: it is left out with an error). Convex: the convex
// hull of the vertices, simplified to at most 255 corners, usable on any body; non-uniform
// scale from the hierarchy stretches it exactly.
//
// Feeding: SetMesh copies the data. The first mesh takes effect at once; later ones are applied
// at the start of a physics step, at most once per frame (a mesh animated every frame is rebuilt
// once per frame, whatever the number of SetMesh calls or physics steps). When only vertex
// positions change (same triangles, same vertex count) the triangle tree is refitted instead of
// rebuilt. The same data handed over again changes nothing. A rebuilt shape keeps the contacts
// of what rests on it (see PhysicsWorld.h). Queries see the mesh that is applied.
//
// The engine's render mesh is not a dependency: whoever owns a mesh hands its arrays over here.
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

class btTriangleIndexVertexArray;
class btBvhTriangleMeshShape;

namespace engine {

class MeshCollider : public ComponentT<MeshCollider, Collider> {
public:
    template <class V>
    void Fields(V& v) {
        ColliderFields(v);
        v("convex", convex_);
    }

    MeshCollider();
    ~MeshCollider() override;

    // Indices must come in triples within [0, vertices.size()); a bad mesh logs an error and
    // counts as empty.
    void SetMesh(const std::vector<Vector3>& vertices, const std::vector<int>& triangles);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }

    bool convex() const { return convex_; }
    void SetConvex(bool convex);
    // Corners of the applied convex hull (object space, before scale); empty when not convex.
    const std::vector<Vector3>& hullVertices() const { return hull_; }

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    Bounds ShapeBounds(const Vector3& position, const Quaternion& rotation,
                       const Vector3& scale) const override;
    Vector3 ShapeClosestPoint(const Vector3& p, const Vector3& scale) const override;
    MassShape ShapeMass(const Vector3& scale) const override;
    bool UsableOnDynamicBody() const override { return convex_; }
    bool KeepsBodyCompound() const override { return !convex_; }
    bool PrepareGeometry() override;

private:
    void Apply();
    const std::vector<Vector3>& Corners() const { return convex_ ? hull_ : meshVertices_; }

    bool convex_ = false;
    std::vector<Vector3> vertices_;  // as last handed over
    std::vector<int> triangles_;
    bool pending_ = false;
    bool everApplied_ = false;
    uint64_t appliedFrame_ = 0;
    bool appliedConvex_ = false;

    // Applied geometry. Bullet reads the triangle buffers in place.
    std::vector<Vector3> meshVertices_;
    std::vector<int> meshTriangles_;
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface_;
    std::unique_ptr<btBvhTriangleMeshShape> tree_;
    std::vector<Vector3> hull_;
};

}  // namespace engine
