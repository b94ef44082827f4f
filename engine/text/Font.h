#pragma once
// Font: a TrueType face read with stb_truetype. Metrics are in em (1 em = the font size), so
// layout is independent of the pixel size glyphs are rasterised at. The face's bytes stay in
// memory for on-demand rasterisation. Default() and DefaultBold() are DejaVu Sans and DejaVu
// Sans Bold from the system font folder, loaded on first use (nullptr, with an error logged,
// when missing).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // nullptr (and an error in the log) when the file cannot be read or parsed.
    static std::shared_ptr<Font> Load(const std::string& path);
    static std::shared_ptr<Font> FromMemory(std::vector<uint8_t> bytes, std::string name);
    static std::shared_ptr<Font> Default();
    static std::shared_ptr<Font> DefaultBold();

    const std::string& name() const { return name_; }
    uint64_t id() const { return id_; }

    // Above the baseline (positive), below it (negative), and the extra gap between lines.
    float ascender() const { return ascender_; }
    float descender() const { return descender_; }
    float lineGap() const { return lineGap_; }
    // Baseline to baseline for single spacing.
    float lineHeight() const { return ascender_ - descender_ + lineGap_; }

    bool HasGlyph(char32_t c) const;
    float Advance(char32_t c) const;
    float Kerning(char32_t left, char32_t right) const;

    // Coverage of a glyph at a pixel size: rows bottom first; (x0, y0) is the bottom-left of the
    // bitmap relative to the pen origin, in pixels, y up. Empty for blank glyphs (a space).
    struct Raster {
        int width = 0, height = 0;
        int x0 = 0, y0 = 0;
        std::vector<uint8_t> coverage;
    };
    Raster Rasterize(char32_t c, float pixelSize) const;

private:
    Font();
    struct Face;
    std::unique_ptr<Face> face_;
    std::string name_;
    uint64_t id_ = 0;
    float ascender_ = 0.8f, descender_ = -0.2f, lineGap_ = 0.0f;
    float emScale_ = 1.0f;  // font units to em
};

}  // namespace engine
