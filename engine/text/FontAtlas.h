#pragma once
// FontAtlas: one RGBA bitmap holding every glyph any text has needed, rasterised on demand
// (white, coverage in alpha). One texture for all fonts and sizes keeps a text, bold runs
// included, in one draw.
//
// Glyphs are rasterised at a bucket of pixel sizes (16, 32, 64, 128: the smallest at or above
// the size the text shows at, 128 at most) and scaled by the quads, so layout never depends on
// the bucket. Each glyph cell has a padding of an eighth of the bucket; outline variants of a
// glyph (coverage dilated by the outline radius) share the cell's box, so an outline quad has
// exactly the corners of its glyph's quad.
//
// The atlas grows (doubling its height) when full; existing UVs then change, so generation()
// moves on and texts lay themselves out again.
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

#include "engine/math/Bounds.h"
#include "engine/text/Font.h"
#include "engine/ui/Bitmap.h"

namespace engine {

class FontAtlas {
public:
    struct Glyph {
        bool blank = true;  // nothing to draw (a space)
        Rect pixels;        // cell in the atlas, padding included
        // Cell box relative to the pen origin, in em, y up.
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };

    static FontAtlas& Shared();
    FontAtlas(int width = 1024, int height = 512, int maxHeight = 4096);

    // outlinePixels: dilation radius in bucket pixels (0 for the glyph itself), rounded to
    // half pixels and limited to the padding.
    const Glyph& GetGlyph(const Font& font, char32_t c, int bucket, float outlinePixels = 0.0f);
    Rect UvOf(const Glyph& g) const;

    static int BucketFor(float pixelSize);
    static int PaddingFor(int bucket) { return bucket / 8 > 2 ? bucket / 8 : 2; }

    const std::shared_ptr<Bitmap>& bitmap() const { return bitmap_; }
    uint64_t generation() const { return generation_; }

private:
    bool Allocate(int w, int h, int& x, int& y);

    std::shared_ptr<Bitmap> bitmap_;
    int maxHeight_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    uint64_t generation_ = 1;
    std::map<std::tuple<uint64_t, char32_t, int, int>, Glyph> glyphs_;
};

}  // namespace engine
