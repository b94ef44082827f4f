#pragma once
// UiMesh: the geometry one graphic produces, in its RectTransform's local units, split into
// parts by texture (a text with inline sprites samples the glyph atlas and a sprite sheet).
// The canvas moves it to screen pixels and appends it to its draw list.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/DrawList.h"

namespace engine {

class UiMesh {
public:
    struct Part {
        UiTexture texture;
        std::vector<Vector3> positions;
        std::vector<Vector2> uvs;
        std::vector<Color32> colors;
        std::vector<uint32_t> indices;
    };

    void Clear() { parts_.clear(); }
    // The part sampling this texture (added at the end when new, so draw order is kept).
    Part& PartFor(UiTexture texture);
    // Corners bottom-left, top-left, top-right, bottom-right; two counter-clockwise triangles.
    static void AddQuad(Part& part, const Vector3 pos[4], const Vector2 uv[4], Color32 color);
    static void AddQuad(Part& part, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color32 color);
    static uint32_t AddVertex(Part& part, Vector3 pos, Vector2 uv, Color32 color);

    std::vector<Part>& parts() { return parts_; }
    const std::vector<Part>& parts() const { return parts_; }
    size_t vertexCount() const;

private:
    std::vector<Part> parts_;
};

}  // namespace engine
