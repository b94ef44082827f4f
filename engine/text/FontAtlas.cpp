/*
 * Rasterises glyphs on first request and packs them into one bitmap, left to right on shelves.
 * GetGlyph looks up font id, character, bucket and outline step; on a miss it draws the coverage
 * into a padded cell, widens it for an outline, and copies it to the spot Allocate found. Callers
 * turn the returned cell into texture coordinates with UvOf, and must do so again once
 * generation() has moved, because growth changes the bitmap's height.
 */
#include "engine/text/FontAtlas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace engine {

FontAtlas& FontAtlas::Shared() {
    static FontAtlas atlas;
    return atlas;
}

FontAtlas::FontAtlas(int width, int height, int maxHeight)
    : bitmap_(std::make_shared<Bitmap>(width, height, Color32(255, 255, 255, 0))), maxHeight_(maxHeight) {
    bitmap_->SetName("FontAtlas");
}

int FontAtlas::BucketFor(float pixelSize) {
    for (int b : {16, 32, 64})
        if (pixelSize <= b) return b;
    return 128;
}

Rect FontAtlas::UvOf(const Glyph& g) const {
    float w = static_cast<float>(bitmap_->width()), h = static_cast<float>(bitmap_->height());
    // Computed on each call since the height can double: a cell at y = 256 is at 0.5 in a 512-high
    // bitmap and at 0.25 in a 1024-high one.
    return Rect(g.pixels.x / w, g.pixels.y / h, g.pixels.width / w, g.pixels.height / h);
}

bool FontAtlas::Allocate(int w, int h, int& x, int& y) {
    const int gap = 1;
    if (w + 2 * gap > bitmap_->width()) return false;
    // A cell too wide for the rest of the row starts a new shelf, placed clear of the tallest cell
    // on this one.
    if (shelfX_ + w + gap > bitmap_->width()) {
        shelfY_ += shelfHeight_ + gap;
        shelfX_ = gap;
        shelfHeight_ = 0;
    }
    while (shelfY_ + h + gap > bitmap_->height()) {
        if (bitmap_->height() * 2 > maxHeight_) return false;
        bitmap_->Resize(bitmap_->width(), bitmap_->height() * 2);
        // The new rows must read as empty white, like the rest.
        for (int yy = bitmap_->height() / 2; yy < bitmap_->height(); ++yy)
            for (int xx = 0; xx < bitmap_->width(); ++xx)
                bitmap_->SetPixel(xx, yy, Color32(255, 255, 255, 0));
        ++generation_;
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + gap;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

const FontAtlas::Glyph& FontAtlas::GetGlyph(const Font& font, char32_t c, int bucket, float outlinePixels) {
    int pad = PaddingFor(bucket);
    int halfSteps = static_cast<int>(std::lround(std::max(outlinePixels, 0.0f) * 2.0f));
    // Stopping one pixel short of the padding keeps an empty border round the widest outline:
    // bucket 32 has padding 4, so at most 6 half steps, a radius of 3.
    halfSteps = std::min(halfSteps, (pad - 1) * 2);
    auto key = std::make_tuple(font.id(), c, bucket, halfSteps);
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) return found->second;

    // The entry is stored before drawing, so a blank glyph or one that did not fit stays blank and
    // is not tried again. Map references survive later insertions, so the one returned stays
    // valid.
    Glyph& g = glyphs_[key];
    Font::Raster r = font.Rasterize(c, static_cast<float>(bucket));
    if (r.width == 0) return g;
    int w = r.width + 2 * pad, h = r.height + 2 * pad;
    int ax, ay;
    if (!Allocate(w, h, ax, ay)) {
        Log::Error("Font atlas full: glyph ", static_cast<unsigned>(c), " of ", font.name(), " not drawn");
        return g;
    }
    // Coverage over the padded cell, then dilated for an outline.
    std::vector<float> cell(static_cast<size_t>(w) * h, 0.0f);
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            cell[static_cast<size_t>(y + pad) * w + x + pad] =
                r.coverage[static_cast<size_t>(y) * r.width + x] / 255.0f;
    if (halfSteps > 0) {
        float radius = halfSteps * 0.5f;
        int reach = static_cast<int>(std::ceil(radius));
        std::vector<float> grown(cell.size(), 0.0f);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float best = 0.0f;
                for (int dy = -reach; dy <= reach; ++dy)
                    for (int dx = -reach; dx <= reach; ++dx) {
                        int sx = x + dx, sy = y + dy;
                        if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                        // Coverage fades over one pixel centred on the radius: for radius 1,
                        // distance 0 gives 1, distance 1 gives 0.5 and a diagonal neighbour about
                        // 0.09.
                        float weight = Mathf::Clamp01(radius + 0.5f - std::sqrt(float(dx * dx + dy * dy)));
                        best = std::max(best, cell[static_cast<size_t>(sy) * w + sx] * weight);
                    }
                grown[static_cast<size_t>(y) * w + x] = best;
            }
        cell.swap(grown);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto a = static_cast<uint8_t>(
                std::lround(Mathf::Clamp01(cell[static_cast<size_t>(y) * w + x]) * 255.0f));
            bitmap_->SetPixel(ax + x, ay + y, Color32(255, 255, 255, a));
        }
    bitmap_->MarkChanged();

    g.blank = false;
    g.pixels =
        Rect(static_cast<float>(ax), static_cast<float>(ay), static_cast<float>(w), static_cast<float>(h));
    float inv = 1.0f / bucket;
    // With bucket 32, padding 4, r.x0 = 2 and r.width = 16, x0 is -2/32 = -0.0625 and x1 is 22/32
    // = 0.6875.
    g.x0 = (r.x0 - pad) * inv;
    g.y0 = (r.y0 - pad) * inv;
    g.x1 = (r.x0 + r.width + pad) * inv;
    g.y1 = (r.y0 + r.height + pad) * inv;
    return g;
}

}  // namespace engine
