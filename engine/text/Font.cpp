/*
 * Wraps stb_truetype: a font file's bytes are parsed once, its line metrics are converted to em,
 * and glyph queries and bitmaps are then computed from those bytes on request. Load reads a file
 * and hands over to FromMemory, which builds every font; the two default fonts go through Load. No
 * raster is kept here, so a caller that needs a glyph repeatedly must store it, as the font atlas
 * does.
 */
#include "engine/text/Font.h"

#include <atomic>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

// The implementation is private to this file (static functions), so no other module's copy of
// stb_truetype can clash with it at link time.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine {

namespace {
// Ids start at 1 and are not reused, so a cache keyed by id cannot confuse a new font with a
// destroyed one, as a pointer key could.
std::atomic<uint64_t> nextFontId{1};
const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
}  // namespace

struct Font::Face {
    // info points into these bytes, so they must stay unchanged for as long as info is used.
    std::vector<uint8_t> bytes;
    stbtt_fontinfo info{};
};

Font::Font() : face_(std::make_unique<Face>()), id_(nextFontId++) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Font file not found: ", path);
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string name = path.substr(path.find_last_of('/') + 1);
    return FromMemory(std::move(bytes), name);
}

std::shared_ptr<Font> Font::FromMemory(std::vector<uint8_t> bytes, std::string name) {
    std::shared_ptr<Font> font(new Font());
    font->face_->bytes = std::move(bytes);
    font->name_ = std::move(name);
    const unsigned char* data = font->face_->bytes.data();
    // The -1 for empty input keeps stb from reading a header that is not there.
    int offset = font->face_->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&font->face_->info, data, offset)) {
        Log::Error("Not a TrueType font: ", font->name_);
        return nullptr;
    }
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&font->face_->info, &ascent, &descent, &gap);
    // With 2048 units per em the scale is 1/2048, so an ascent of 1536 becomes 0.75.
    font->emScale_ = stbtt_ScaleForMappingEmToPixels(&font->face_->info, 1.0f);
    font->ascender_ = ascent * font->emScale_;
    font->descender_ = descent * font->emScale_;
    font->lineGap_ = gap * font->emScale_;
    return font;
}

std::shared_ptr<Font> Font::Default() {
    // A failed load is remembered too: the static is set once, so nullptr is returned from then on
    // without another try.
    static std::shared_ptr<Font> font = Load(std::string(kFontFolder) + "DejaVuSans.ttf");
    return font;
}

std::shared_ptr<Font> Font::DefaultBold() {
    static std::shared_ptr<Font> font = Load(std::string(kFontFolder) + "DejaVuSans-Bold.ttf");
    return font;
}

bool Font::HasGlyph(char32_t c) const {
    // stb returns glyph 0 for a character the font does not map.
    return stbtt_FindGlyphIndex(&face_->info, static_cast<int>(c)) != 0;
}

float Font::Advance(char32_t c) const {
    int advance, bearing;
    stbtt_GetCodepointHMetrics(&face_->info, static_cast<int>(c), &advance, &bearing);
    return advance * emScale_;
}

float Font::Kerning(char32_t left, char32_t right) const {
    return stbtt_GetCodepointKernAdvance(&face_->info, static_cast<int>(left), static_cast<int>(right)) *
           emScale_;
}

Font::Raster Font::Rasterize(char32_t c, float pixelSize) const {
    Raster r;
    float scale = stbtt_ScaleForMappingEmToPixels(&face_->info, pixelSize);
    int ix0, iy0, ix1, iy1;
    stbtt_GetCodepointBitmapBox(&face_->info, static_cast<int>(c), scale, scale, &ix0, &iy0, &ix1, &iy1);
    r.width = ix1 - ix0;
    r.height = iy1 - iy0;
    if (r.width <= 0 || r.height <= 0) {
        r.width = r.height = 0;
        return r;
    }
    std::vector<uint8_t> topDown(static_cast<size_t>(r.width) * r.height);
    stbtt_MakeCodepointBitmap(&face_->info, topDown.data(), r.width, r.height, r.width, scale, scale,
                              static_cast<int>(c));
    // stb's rows run downward from the glyph's top (iy0 = minus the top's height).
    r.coverage.resize(topDown.size());
    for (int y = 0; y < r.height; ++y)
        std::copy_n(topDown.begin() + static_cast<size_t>(r.height - 1 - y) * r.width, r.width,
                    r.coverage.begin() + static_cast<size_t>(y) * r.width);
    r.x0 = ix0;
    // stb's y points down: a box from iy0 = -12 to iy1 = 3 is 15 rows high and its bottom lies at
    // y0 = -3.
    r.y0 = -iy1;
    return r;
}

}  // namespace engine
