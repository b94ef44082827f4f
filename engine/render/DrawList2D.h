#pragma once
// The 2D batch: textured, coloured triangles in screen pixels (origin bottom-left, y up), drawn
// over the screen after every camera. The interface toolkit and screen-space text build one list
// per canvas each frame and hand it to RenderSystem::SubmitOverlay; lists are drawn in
// submission order (then by their order key) and forgotten after the frame.
//
// A command draws indexCount indices from firstIndex with one texture (nullptr: white) and an
// optional clip rectangle (scissor, pixels). Vertex colours are straight alpha. Render textures
// hold premultiplied colour and are composited as such automatically; Alpha8 textures (font
// atlases) sample as white with their alpha.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

struct Vertex2D {
    Vector2 position;
    Vector2 uv;
    Color32 color;
};

enum class Blend2D { Alpha, Additive };

struct DrawCommand2D {
    std::shared_ptr<Texture> texture;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool clip = false;
    Rect clipRect;
    Blend2D blend = Blend2D::Alpha;
};

struct DrawList2D {
    std::vector<Vertex2D> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCommand2D> commands;

    // Appends a quad (two triangles) and merges it into the last command when texture, clip and
    // blend match, so a run of sprites from one atlas stays one draw. uv is the texture rectangle
    // (x, y, width, height in 0..1, v up).
    void AddQuad(const Rect& rect, const Rect& uv, Color color, std::shared_ptr<Texture> texture = nullptr,
                 const Rect* clip = nullptr, Blend2D blend = Blend2D::Alpha);
    // Appends arbitrary triangles; indices are relative to the vertices passed.
    void AddTriangles(const std::vector<Vertex2D>& verts, const std::vector<uint32_t>& idx,
                      std::shared_ptr<Texture> texture = nullptr, const Rect* clip = nullptr,
                      Blend2D blend = Blend2D::Alpha);
    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
    bool empty() const { return commands.empty(); }
};

}  // namespace engine
