#pragma once
// Base of every texture a material or the 2D batch can sample. CPU-side description only: the
// renderer backend owns the GPU copy, keyed by instance id and refreshed when version() changes.
#include <cstdint>

#include "engine/core/Object.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture : public Object {
public:
    int width() const { return width_; }
    int height() const { return height_; }

    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode) {
        filterMode_ = mode;
        ++version_;
    }
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode mode) {
        wrapMode_ = mode;
        ++version_;
    }

    // Bumped by every change the GPU copy must follow.
    uint64_t version() const { return version_; }
    // Render textures hold premultiplied colour (see RenderTexture.h); the 2D batch composites
    // them accordingly.
    virtual bool premultiplied() const { return false; }

protected:
    int width_ = 0;
    int height_ = 0;
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
    uint64_t version_ = 1;
};

}  // namespace engine
