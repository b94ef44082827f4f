#pragma once
// The backend of headless runs: no GL at all. It counts what would be drawn and keeps the last
// frame's draws (mesh, sub-mesh, material) so tests can check draw decisions without a GPU.
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class NullBackend : public RenderBackend {
public:
    struct Record {
        const Mesh* mesh;
        int subMesh;
        const Material* material;
        const RenderTexture* target;
    };

    bool isNull() const override { return true; }
    void BeginFrame(int, int, const FrameLighting&) override;
    void BeginPass(const CameraView& view) override;
    void Clear(bool, bool, Color) override {}
    void DrawSky(const Material&, const CameraView&) override {}
    void DrawMesh(const DrawItem& item, const CameraView& view) override;
    void DrawOverlay(const DrawList2D& list, int, int) override;
    void EndFrame() override;
    bool ReadPixels(const RenderTexture*, std::vector<uint8_t>&, int&, int&) override { return false; }

    // Draws of the last completed frame, in draw order.
    const std::vector<Record>& lastFrame() const { return last_; }

private:
    std::vector<Record> current_;
    std::vector<Record> last_;
};

}  // namespace engine
