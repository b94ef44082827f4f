#pragma once
// The OpenGL ES 3.0 backend. Needs a current GL ES 3 context (made by the platform layer: a
// window, or an offscreen SDL window for tests and screenshots) for its whole life, destructor
// included.
//
// It owns every GPU object: programs, one vertex/index buffer pair per mesh, one texture per
// Texture, framebuffers for render textures and for the screen. GPU copies are keyed by the CPU
// object's instance id and refreshed when its version changes; copies of destroyed objects are
// released at the end of the frame.
//
// The screen is drawn into an off-window framebuffer (multisampled when asked), then resolved;
// ReadPixels(nullptr) reads that resolved image, and with presentToWindow it is copied to the
// window's back buffer for the platform layer to swap.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Shader.h"

namespace engine {

class Texture;
class Texture2D;

class GlBackend : public RenderBackend {
public:
    // msaaSamples 0 draws the screen without multisampling (clamped to what the driver offers).
    explicit GlBackend(int msaaSamples = 4);
    ~GlBackend() override;
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    // False when the programs failed to build (the log says why); draws are then skipped.
    bool ok() const { return ok_; }
    // Samples per pixel of the screen framebuffer (what was asked, within what the driver offers).
    int samples() const { return samples_; }
    std::string rendererName() const;
    bool presentToWindow = false;

    bool isNull() const override { return false; }
    void BeginFrame(int screenWidth, int screenHeight, const FrameLighting& lighting) override;
    void BeginPass(const CameraView& view) override;
    void Clear(bool color, bool depth, Color clearColor) override;
    void DrawSky(const Material& sky, const CameraView& view) override;
    void DrawMesh(const DrawItem& item, const CameraView& view) override;
    void DrawOverlay(const DrawList2D& list, int screenWidth, int screenHeight) override;
    void EndFrame() override;
    bool ReadPixels(const RenderTexture* target, std::vector<uint8_t>& rgba, int& width,
                    int& height) override;

    // Brings the mesh's GPU copy up to date now (loading screens warm meshes this way; the next
    // draw finds nothing to upload).
    void Preload(const Mesh& mesh) { Upload(mesh); }

    // GPU buffer (re)allocations of mesh data since creation: stays flat while meshes are only
    // rewritten in place at a size that fits.
    uint64_t bufferAllocations() const { return bufferAllocations_; }
    // Vertex uploads that sent only the changed runs of a mesh edited in place, and the number
    // of vertices sent by such uploads (tests and benchmarks read them).
    uint64_t partialUploads() const { return partialUploads_; }
    uint64_t partiallyUploadedVertices() const { return uploadedVertices_; }

private:
    struct Uniform {
        int property;  // Shader::PropertyToID of the name, or of the texture for "_X_ST"
        int kind;      // 0 colour/vector, 1 float, 2 texture, 3 texture tiling/offset
        int location;
        int unit;
    };
    struct Program {
        unsigned id = 0;
        std::vector<Uniform> material;
        int model = -1, viewProj = -1, normalMatrix = -1, cameraPos = -1, toLight = -1, lightColor = -1,
            ambient = -1, ambientOcclusion = -1, fogColor = -1, fogParams = -1, opaqueAlpha = -1, invViewProj = -1, screenSize = -1,
            texture = -1, premultiplied = -1;
    };
    struct SubRange {
        uint32_t first;
        uint32_t count;
        bool valid;
    };
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        size_t vboCapacity = 0, iboCapacity = 0;
        uint64_t vertexVersion = 0, indexVersion = 0;
        int vertexCount = 0;
        bool dynamic = false;
        std::vector<SubRange> ranges;
        LifePtr life;
    };
    struct GpuTexture {
        unsigned id = 0;
        unsigned fbo = 0, depth = 0;  // render textures only
        uint64_t version = 0;
        int width = 0, height = 0;
        LifePtr life;
    };

    bool BuildProgram(Program& p, const char* vertex, const char* fragment, const char* defines);
    GpuMesh* Upload(const Mesh& mesh);
    // Interleaves vertices [first, first + count) of the mesh into scratch_.
    void PackVertices(const Mesh& mesh, size_t first, size_t count);
    // Sends those vertices into the bound vertex buffer at their offset.
    void UploadVertexRun(const Mesh& mesh, size_t first, size_t count);
    unsigned TextureId(const Texture* texture, DefaultTexture fallback);
    GpuTexture* RenderTarget(const RenderTexture& rt);
    void EnsureScreen(int width, int height);
    void ReleaseScreen();
    void BindMaterial(Program& p, const Material& m, DefaultTexture fallback);
    void ApplyBlend(BlendMode mode);
    void Sweep();

    bool ok_ = false;
    Program programs_[4];
    std::unordered_map<uint64_t, GpuMesh> meshes_;
    std::unordered_map<uint64_t, GpuTexture> textures_;
    std::vector<uint8_t> scratch_;
    FrameLighting lighting_;

    int samples_ = 0;
    int screenWidth_ = 0, screenHeight_ = 0;
    unsigned screenFbo_ = 0, screenColor_ = 0, screenDepth_ = 0;
    unsigned resolveFbo_ = 0, resolveColor_ = 0;

    unsigned emptyVao_ = 0;
    unsigned overlayVao_ = 0, overlayVbo_ = 0, overlayIbo_ = 0;
    size_t overlayVboCapacity_ = 0, overlayIboCapacity_ = 0;
    std::shared_ptr<Texture2D> softDot_;
    uint64_t bufferAllocations_ = 0;
    uint64_t partialUploads_ = 0;
    uint64_t uploadedVertices_ = 0;
    bool warnedBadIndices_ = false;
    std::set<unsigned> reportedErrors_;
};

}  // namespace engine
