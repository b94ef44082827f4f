#pragma once
// The interface between the scene side of the renderer (RenderSystem, which decides what to draw
// and in which order) and a GPU API. The backend owns every GPU object (buffers, textures,
// programs, framebuffers); the scene holds only CPU data and is never touched by it.
//
// Call order per frame: BeginFrame, then per camera BeginPass, Clear, DrawMesh... for the opaque
// queues, DrawSky (on the far plane, behind what is drawn), DrawMesh... for the transparent
// queues, then DrawOverlay for the 2D lists, then EndFrame. All calls come from Phase::Render.
#include <cstdint>
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/render/RenderTypes.h"

namespace engine {

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int passes = 0;
    int overlayDraws = 0;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // True when nothing reaches a GPU (headless runs, most tests).
    virtual bool isNull() const = 0;

    virtual void BeginFrame(int screenWidth, int screenHeight, const FrameLighting& lighting) = 0;
    virtual void BeginPass(const CameraView& view) = 0;
    // Clears the pass's viewport.
    virtual void Clear(bool color, bool depth, Color clearColor) = 0;
    virtual void DrawSky(const Material& sky, const CameraView& view) = 0;
    virtual void DrawMesh(const DrawItem& item, const CameraView& view) = 0;
    virtual void DrawOverlay(const DrawList2D& list, int screenWidth, int screenHeight) = 0;
    virtual void EndFrame() = 0;

    // Reads the last frame's screen (target nullptr) or a render texture as RGBA8 rows, bottom
    // row first. False when there is nothing to read (null backend, unknown target).
    virtual bool ReadPixels(const RenderTexture* target, std::vector<uint8_t>& rgba, int& width,
                            int& height) = 0;

    const RenderStats& stats() const { return stats_; }

protected:
    RenderStats stats_;
};

}  // namespace engine
