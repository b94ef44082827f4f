#pragma once
// Holds the mesh a MeshRenderer on the same object draws (and a mesh collider may copy).
// mesh() and sharedMesh() are the same shared mesh: edits show on every object holding it; a
// component that edits its mesh sets a copy first (Mesh::Clone).
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public ComponentT<MeshFilter> {
public:
    template <class V>
    void Fields(V& v) {
        v("mesh", mesh_);
    }

    Mesh* mesh() const { return mesh_ && mesh_->alive() ? mesh_.get() : nullptr; }
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    bool hasMesh() const { return mesh() != nullptr; }

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
