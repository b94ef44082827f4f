#pragma once
// A texture cameras render into (Camera::SetTargetTexture) and the 2D batch can show. The GPU
// storage is created by the backend on first use, at the size given here; a different size needs
// a new render texture (CreateLike, then assign it), as on a resolution change.
//
// Contents are premultiplied alpha: a camera cleared to transparent and then drawn over holds
// colour already multiplied by coverage, so the batch composites it with (one, 1 - alpha) and a
// half-covered edge never darkens.
#include <memory>

#include "engine/render/Texture.h"

namespace engine {

class RenderTexture : public Texture {
public:
    // depthBits 0 gives no depth buffer; any other value gives a 24-bit one.
    static std::shared_ptr<RenderTexture> Create(int width, int height, int depthBits = 24);
    // Same settings as `like`, another size.
    static std::shared_ptr<RenderTexture> CreateLike(const RenderTexture& like, int width, int height);

    int depthBits() const { return depthBits_; }
    bool premultiplied() const override { return true; }

private:
    int depthBits_ = 24;
};

}  // namespace engine
