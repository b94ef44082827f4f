#pragma once
// Draws the MeshFilter's mesh on the same object: sub-mesh i with material i. Sub-meshes without a
// material are not drawn and extra materials are ignored, so a list shorter than the sub-mesh
// count (the game pads it) never draws garbage.
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public ComponentT<MeshRenderer, Renderer> {
public:
    template <class V>
    void Fields(V& v) {
        v("materials", materials_);
        v("sortingOrder", sortingOrder);
    }

    Bounds worldBounds() const override;
    void Collect(const CameraView& view, std::vector<DrawItem>& out) override;

private:
    // The filter on the same object, looked up once found (asked for twice a camera a frame).
    MeshFilter* Filter() const;
    mutable Ref<MeshFilter> filter_;
};

// The world-space box around a local box moved by a transform matrix.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& m);

}  // namespace engine
