#pragma once
// The interface's output for one frame: textured, coloured triangles in screen pixels (origin
// bottom-left, y up), in draw order, grouped into commands that share a texture and a clip
// rectangle. Built on the CPU by each root canvas after LateUpdate; the renderer draws the lists
// after the 3D cameras, in canvas sorting order, with alpha blending (straight alpha) and the
// clip rectangle as a scissor box (the interface hands them over as the renderer's 2D batch,
// see UiSystem.h). Triangles wind counter-clockwise on screen.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"
#include "engine/ui/Bitmap.h"

namespace engine {

// What a command samples: a CPU bitmap (sprites, the glyph atlas), or a texture the renderer
// owns (a camera's render texture). A draw list lives for one frame and only points at bitmaps,
// which their sprites keep alive.
struct UiTexture {
    const Bitmap* bitmap = nullptr;
    std::shared_ptr<Texture> texture;
    bool operator==(const UiTexture& o) const { return bitmap == o.bitmap && texture == o.texture; }
};

struct UiVertex {
    Vector2 position;  // screen pixels
    Vector2 uv;
    Color32 color;
};

struct UiDrawCommand {
    UiTexture texture;
    bool clipped = false;
    Rect clip;  // screen pixels; only when clipped
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class UiDrawList {
public:
    void Clear();
    // Starts (or continues, when texture and clip match the last command) a command, then takes
    // vertices and triangles. Indices passed to AddTriangle are relative to BeginShape's start.
    void SetState(UiTexture texture, bool clipped, Rect clip);
    uint32_t BeginShape() const { return static_cast<uint32_t>(vertices_.size()); }
    void AddVertex(const UiVertex& v) { vertices_.push_back(v); }
    void AddTriangle(uint32_t base, uint32_t a, uint32_t b, uint32_t c);
    // Two triangles over four vertices (bottom-left, top-left, top-right, bottom-right).
    void AddQuad(const UiVertex quad[4]);
    // A whole shape at once: its vertices, and its triangles' indices relative to its first vertex.
    void AppendShape(const std::vector<UiVertex>& vertices, const std::vector<uint32_t>& indices);
    // Writes a shape over one of the same size already in the list at these offsets.
    void PatchShape(size_t vertexAt, size_t indexAt, const std::vector<UiVertex>& vertices,
                    const std::vector<uint32_t>& indices);

    // Where the list stands, to come back to with Truncate (everything added after is dropped,
    // the last command's count restored).
    struct Mark {
        size_t vertices = 0, indices = 0, commands = 0;
        uint32_t lastCommandCount = 0;
    };
    Mark mark() const;
    void Truncate(const Mark& m);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<UiDrawCommand>& commands() const { return commands_; }
    bool empty() const { return indices_.empty(); }

private:
    std::vector<UiVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<UiDrawCommand> commands_;
};

}  // namespace engine
