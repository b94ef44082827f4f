/*
 * Tallies passes, draws and triangles from BeginFrame on and records mesh draws in current_, which
 * EndFrame turns into the last frame's list.
 */
#include "engine/render/NullBackend.h"

#include "engine/render/Mesh.h"

namespace engine {

void NullBackend::BeginFrame(int, int, const FrameLighting&) {
    stats_ = {};
    current_.clear();
}

void NullBackend::BeginPass(const CameraView&) {
    ++stats_.passes;
}

void NullBackend::DrawMesh(const DrawItem& item, const CameraView& view) {
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(item.mesh->GetTriangles(item.subMesh).size() / 3);
    current_.push_back({item.mesh, item.subMesh, item.material, view.target});
}

void NullBackend::DrawOverlay(const DrawList2D& list, int, int) {
    stats_.overlayDraws += static_cast<int>(list.commands.size());
}

void NullBackend::EndFrame() {
    // The older list lands in current_, where the next BeginFrame clears it.
    last_.swap(current_);
}

}  // namespace engine
