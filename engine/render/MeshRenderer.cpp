/*
 * Turns a mesh and its materials into draw items. Collect gets the mesh through Filter and appends
 * one item per sub-mesh that has a live material and triangles; worldBounds reports the same
 * mesh's box in world space. Both move the local box with TransformBounds.
 */
#include "engine/render/MeshRenderer.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace engine {

REGISTER_COMPONENT(MeshRenderer);

// Absolute values keep the extents from cancelling or turning negative under rotation or
// mirroring: extents (1, 2, 3) turned 90 degrees about z become (2, 1, 3).
Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    Vector3 c = m.MultiplyPoint3x4(local.center);
    Vector3 e = local.extents;
    // Arvo's method: each world extent is the sum of the absolute matrix row times the extents.
    Vector3 we(std::fabs(m(0, 0)) * e.x + std::fabs(m(0, 1)) * e.y + std::fabs(m(0, 2)) * e.z,
               std::fabs(m(1, 0)) * e.x + std::fabs(m(1, 1)) * e.y + std::fabs(m(1, 2)) * e.z,
               std::fabs(m(2, 0)) * e.x + std::fabs(m(2, 1)) * e.y + std::fabs(m(2, 2)) * e.z);
    Bounds b;
    b.center = c;
    b.extents = we;
    return b;
}

MeshFilter* MeshRenderer::Filter() const {
    // Only a found filter ends the search; after a miss the next call looks again.
    if (!filter_) filter_ = GetComponent<MeshFilter>();
    return filter_.get();
}

Bounds MeshRenderer::worldBounds() const {
    auto* filter = Filter();
    Mesh* mesh = filter ? filter->mesh() : nullptr;
    if (!mesh) return Bounds(transform()->position(), Vector3::zero);
    return TransformBounds(mesh->bounds(), transform()->localToWorldMatrix());
}

void MeshRenderer::Collect(const CameraView& view, std::vector<DrawItem>& out) {
    auto* filter = Filter();
    Mesh* mesh = filter ? filter->mesh() : nullptr;
    if (!mesh || mesh->vertexCount() == 0) return;
    const Matrix4x4& model = transform()->localToWorldMatrix();
    // Measured to the centre of the moved box, not the object's origin, and shared by all
    // sub-meshes.
    const float distance = (TransformBounds(mesh->bounds(), model).center - view.position).magnitude();
    const int n = std::min(mesh->subMeshCount(), materialCount());
    for (int i = 0; i < n; ++i) {
        const Material* m = materials_[static_cast<size_t>(i)].get();
        if (!m || !m->alive() || mesh->GetTriangles(i).empty()) continue;
        DrawItem item;
        item.mesh = mesh;
        item.subMesh = i;
        item.material = m;
        item.model = model;
        item.queue = m->renderQueue();
        item.distance = distance;
        out.push_back(item);
    }
}

}  // namespace engine
