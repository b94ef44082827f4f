/*
 * Fills in the size, depth and sampling settings of render textures; no pixels are allocated or
 * copied here.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace engine {

// Sizes below 1 become 1, and a requested depth of 16 is stored as 24.
std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, int depthBits) {
    auto t = std::make_shared<RenderTexture>();
    t->width_ = std::max(1, width);
    t->height_ = std::max(1, height);
    t->depthBits_ = depthBits > 0 ? 24 : 0;
    t->wrapMode_ = TextureWrapMode::Clamp;
    return t;
}

std::shared_ptr<RenderTexture> RenderTexture::CreateLike(const RenderTexture& like, int width, int height) {
    auto t = Create(width, height, like.depthBits_);
    t->filterMode_ = like.filterMode_;
    t->wrapMode_ = like.wrapMode_;
    t->SetName(like.name());
    return t;
}

}  // namespace engine
