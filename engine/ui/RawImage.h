#pragma once
// RawImage: draws any texture over its rectangle: a renderer texture (a camera's render
// texture, a loaded image) or, when none is set, a CPU bitmap. uvRect picks the part shown (0..1,
// origin bottom-left); a wider uvRect repeats when the texture wraps.
#include <cstdint>
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Bitmap.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A Rect that templates can author as {x, y, width, height}.
struct UvRect : Rect {
    using Rect::Rect;
    template <class V>
    void Fields(V& v) {
        v("x", x);
        v("y", y);
        v("width", width);
        v("height", height);
    }
};

class RawImage : public ComponentT<RawImage, Graphic> {
public:
    template <class V>
    void Fields(V& v) {
        Graphic::Fields(v);
        v("uvRect", uvRect);
    }

    std::shared_ptr<Texture> texture;
    std::shared_ptr<Bitmap> bitmap;
    UvRect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void PopulateMesh(UiMesh& mesh) override;
    uint64_t MeshKey() override;
};

}  // namespace engine
