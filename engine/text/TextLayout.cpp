/*
 * Turns a rich-text string into positioned characters, line records and textured quads. Prepare
 * resolves fonts and sprites into a flat list of measured items; BreakLines splits that list into
 * consecutive index ranges; Build then gives the ranges baselines, places them in the rectangle
 * and emits one quad per visible item. Width is the shared ruler for wrapping, alignment and
 * measuring, so the pen in Build has to follow the same kerning rule. Glyphs are fetched from the
 * shared atlas while quads are being written, which is why a whole pass may be repeated.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/text/FontAtlas.h"
#include "engine/text/RichText.h"

namespace engine {

namespace {
struct Item {
    TextElement e;
    const Font* font = nullptr;
    float size = 0;
    float advance = 0;
    // Depends on the neighbour before it, so it is kept apart from advance: whoever sums a line
    // leaves it out for the line's first item.
    float kernBefore = 0;  // applies only when the previous item is on the same line
    float ascender = 0, descender = 0, gap = 0;
    const Sprite* sprite = nullptr;
    bool isSpace() const {
        return e.kind == TextElement::Kind::Glyph && (e.codepoint == U' ' || e.codepoint == U'\t');
    }
    bool isBreak() const { return e.kind == TextElement::Kind::LineBreak; }
};

// Metrics are distances from the line's own baseline, descender being negative below it. The
// baseline is relative to the top of the text block, y up, so it is normally negative.
struct Line {
    int first = 0, end = 0;  // items [first, end), a closing line break included
    float width = 0;
    float ascender = 0, descender = 0, gap = 0;
    float baseline = 0;
};

struct Prepared {
    std::vector<Item> items;
    std::vector<std::string> links;
    const Font* font = nullptr;
};

// Sizes are already multiplied in here, so later steps work in local units. Without a regular font
// the result has a null font and no items, which callers must expect.
Prepared Prepare(const std::string& text, const TextSettings& s) {
    Prepared p;
    std::shared_ptr<Font> regular = s.font ? s.font : Font::Default();
    std::shared_ptr<Font> bold = s.boldFont ? s.boldFont : Font::DefaultBold();
    // Bold text falls back to the regular face, so the per-item font choice below has a font for
    // either style.
    if (!bold) bold = regular;
    p.font = regular.get();
    if (!regular) return p;
    ParsedText parsed = ParseRichText(text, s.color, s.fontSize, s.richText);
    p.links = std::move(parsed.links);
    std::shared_ptr<SpriteAsset> sprites = s.spriteAsset ? s.spriteAsset : SpriteAsset::Default();
    // Points into p.items and is read before push_back, then reset straight after it, so a
    // reallocation of the vector never leaves it stale.
    const Item* prev = nullptr;
    for (const TextElement& e : parsed.elements) {
        Item it;
        it.e = e;
        it.size = std::max(e.style.size, 0.0f);
        it.font = e.style.bold ? bold.get() : regular.get();
        it.ascender = it.font->ascender() * it.size;
        it.descender = it.font->descender() * it.size;
        it.gap = it.font->lineGap() * it.size;
        if (e.kind == TextElement::Kind::Glyph) {
            it.advance = it.font->Advance(e.codepoint) * it.size;
            // Kerning needs two neighbouring glyphs of the same font and size; a sprite or line
            // break in between resets it.
            if (prev && prev->e.kind == TextElement::Kind::Glyph && prev->font == it.font &&
                prev->size == it.size)
                it.kernBefore = it.font->Kerning(prev->e.codepoint, e.codepoint) * it.size;
        } else if (e.kind == TextElement::Kind::Sprite) {
            it.sprite = sprites ? sprites->Get(e.sprite) : nullptr;
            // An unknown sprite takes no room and leaves prev alone, so the glyphs on either side
            // of it count as neighbours.
            if (!it.sprite) {
                Log::Warning("Text sprite ", e.sprite, " not in the sprite asset");
                continue;
            }
            Rect r = it.sprite->rect();
            // The sprite is as tall as ascender minus descender and scales its width to match:
            // with ascender 8, descender -2 and a 32 by 16 rect, the advance is 10 * 32 / 16 = 20.
            // A rect without height gets no advance instead of a division by zero.
            it.advance = r.height > 0 ? (it.ascender - it.descender) * r.width / r.height : 0.0f;
        }
        p.items.push_back(it);
        prev = &p.items.back();
    }
    return p;
}

// Measures items [first, end) as if they stood alone on a line: trailing spaces and breaks are
// trimmed, and the first item's kerning is ignored. A range of nothing but spaces measures 0.
float Width(const std::vector<Item>& items, int first, int end) {
    while (end > first && (items[end - 1].isSpace() || items[end - 1].isBreak()))
        --end;
    float w = 0;
    for (int i = first; i < end; ++i)
        w += (i > first ? items[i].kernBefore : 0.0f) + items[i].advance;
    return w;
}

// Greedy wrapping in one pass. The lines cover the items in order without gaps or overlaps, and
// there is at least one line even for no items. With maxWidth 10 and characters 2 wide, "aaa bbb"
// reaches 10 at the first b and would reach 12 at the second, so it goes back to the space: the
// lines are [0, 4) and [4, 7), and the pen restarts at 2 for the b already passed.
std::vector<Line> BreakLines(const std::vector<Item>& items, float maxWidth, bool wrap) {
    std::vector<Line> lines;
    int start = 0, lastSpace = -1;
    float pen = 0;
    // Ends the current line before item `end` and starts the next one there. Clearing lastSpace
    // keeps a later wrap from going back into a closed line.
    auto close = [&](int end) {
        Line l;
        l.first = start;
        l.end = end;
        lines.push_back(l);
        start = end;
        lastSpace = -1;
        pen = 0;
    };
    const int n = static_cast<int>(items.size());
    for (int i = 0; i < n; ++i) {
        const Item& it = items[i];
        if (it.isBreak()) {
            close(i + 1);
            continue;
        }
        float step = (i > start ? it.kernBefore : 0.0f) + it.advance;
        // Spaces never cause a wrap, so they may run past the edge. An item that starts a line is
        // also exempt, so a character wider than the line still gets placed and the loop moves on.
        // The small tolerance keeps rounding in the summed advances from breaking text that fits
        // exactly.
        if (wrap && !it.isSpace() && i > start && pen + step > maxWidth + 1e-4f) {
            if (lastSpace >= start) {
                int resume = lastSpace + 1;
                close(resume);
                pen = Width(items, resume, i);
                // Width() drops trailing spaces, which a resumed word never has.
            } else {
                close(i);
            }
            // The line start has moved, so the step is worked out again: if this item now opens
            // the line, its kerning no longer counts.
            step = (i > start ? it.kernBefore : 0.0f) + it.advance;
        }
        pen += step;
        if (it.isSpace()) lastSpace = i;
    }
    // Closes what is left, and adds an empty line for empty text or after a final break: "a\n"
    // gives [0, 2) and [2, 2). The order of the tests matters, since items.back() is reached only
    // once a line exists, and that takes at least one item.
    if (start < n || lines.empty() || items.back().isBreak()) close(n);
    return lines;
}
}  // namespace

float TextLayout::MeasureUnwrappedWidth(const std::string& text, const TextSettings& s) {
    Prepared p = Prepare(text, s);
    float widest = 0;
    // With wrapping off the 0 is ignored and only explicit breaks split the text, so the rectangle
    // and margins play no part.
    for (const Line& l : BreakLines(p.items, 0, false))
        widest = std::max(widest, Width(p.items, l.first, l.end));
    return widest;
}

void TextLayout::Build(const std::string& text, const TextSettings& s, TextInfo& out) {
    FontAtlas& atlas = FontAtlas::Shared();
    // Rasterising new glyphs can grow the atlas and move every UV: lay out again until stable.
    for (int attempt = 0; attempt < 4; ++attempt) {
        // Taken before any glyph is requested, so that growth during this pass shows up in the
        // comparison at the end.
        uint64_t generation = atlas.generation();
        // Each attempt starts from nothing; otherwise quads from an abandoned pass would remain
        // beside the new ones. If there is no font, the caller gets this empty result, without
        // even a glyph mesh.
        out = TextInfo{};
        Prepared p = Prepare(text, s);
        if (!p.font) return;
        MeshInfo glyphs;
        glyphs.texture = atlas.bitmap();
        // Mesh 0 is reserved for glyphs, even if none turn out visible. Meshes for sprite textures
        // follow from index 1.
        out.meshInfo.push_back(std::move(glyphs));

        float left = s.rect.xMin() + s.margin.x, right = s.rect.xMax() - s.margin.z;
        float top = s.rect.yMax() - s.margin.y, bottom = s.rect.yMin() + s.margin.w;
        // A rectangle with no room between its margins turns wrapping off; otherwise nearly every
        // character would land on a line of its own.
        std::vector<Line> lines = BreakLines(p.items, right - left, s.wrapping && right - left > 0);

        // Line metrics; an empty line keeps the base font's.
        float lastY = 0;
        for (size_t li = 0; li < lines.size(); ++li) {
            Line& l = lines[li];
            l.width = Width(p.items, l.first, l.end);
            bool any = false;
            // The closing break counts as well, so a blank line in the middle of the text takes
            // its height from the style at its break.
            for (int i = l.first; i < l.end; ++i) {
                const Item& it = p.items[i];
                if (!any) {
                    l.ascender = it.ascender;
                    l.descender = it.descender;
                    l.gap = it.gap;
                    any = true;
                } else {
                    l.ascender = std::max(l.ascender, it.ascender);
                    l.descender = std::min(l.descender, it.descender);
                    l.gap = std::max(l.gap, it.gap);
                }
            }
            if (!any) {
                l.ascender = p.font->ascender() * s.fontSize;
                l.descender = p.font->descender() * s.fontSize;
                l.gap = p.font->lineGap() * s.fontSize;
            }
            if (li == 0) {
                l.baseline = -l.ascender;
            } else {
                const Line& prev = lines[li - 1];
                // Builds on the previous line's baseline, so lines are handled in order. With
                // ascender 8, descender -2, gap 1 and spacing 1, the first baseline is -8, the
                // second -8 - (2 + 1 + 8) = -19, and the block is 21 high. Line spacing does not
                // move the first line.
                l.baseline = prev.baseline - (-prev.descender + prev.gap + l.ascender) * s.lineSpacing;
            }
            lastY = l.baseline + l.descender;
        }
        float height = -lastY;
        float blockTop = top;
        if (s.verticalAlignment == VerticalAlignment::Middle)
            blockTop = (top + bottom) * 0.5f + height * 0.5f;
        else if (s.verticalAlignment == VerticalAlignment::Bottom)
            blockTop = bottom + height;
        out.textHeight = height;

        // Share of the free width put before a line: with 40 units free, the line shifts by 0, 20
        // or 40. For a line wider than the box the free width is negative, so centred text sticks
        // out on both sides.
        float align = s.horizontalAlignment == HorizontalAlignment::Center  ? 0.5f
                      : s.horizontalAlignment == HorizontalAlignment::Right ? 1.0f
                                                                            : 0.0f;
        float baseRaster = s.rasterSize > 0 ? s.rasterSize : 64.0f;
        float outlineEm = Mathf::Clamp(s.outlineWidth, 0.0f, 0.125f);
        // A first index of -1 marks a link that has had no character yet.
        std::vector<int> linkFirst(p.links.size(), -1), linkCount(p.links.size(), 0);

        for (size_t li = 0; li < lines.size(); ++li) {
            const Line& l = lines[li];
            float baseline = blockTop + l.baseline;
            LineInfo info;
            info.firstCharacterIndex = out.characterCount();
            info.width = l.width;
            info.ascender = baseline + l.ascender;
            info.descender = baseline + l.descender;
            info.baseline = baseline;
            out.textWidth = std::max(out.textWidth, l.width);
            float pen = left + (right - left - l.width) * align;
            for (int i = l.first; i < l.end; ++i) {
                const Item& it = p.items[i];
                // Same rule as in Width; if the two differed, centred and right-aligned lines
                // would be off.
                if (i > l.first) pen += it.kernBefore;
                CharacterInfo c;
                c.character = it.isBreak() ? U'\n' : it.e.codepoint;
                c.lineNumber = static_cast<int>(li);
                c.linkIndex = it.e.style.link;
                c.pointSize = it.size;
                c.origin = pen;
                c.xAdvance = it.advance;
                c.baseLine = baseline;
                c.ascender = info.ascender;
                c.descender = info.descender;
                c.color = Color32(it.e.style.color);
                Rect uv;
                std::shared_ptr<Bitmap> texture;
                // Starting box for items that draw nothing, such as spaces and breaks: as wide as
                // the advance, with no height, on the baseline.
                float x0 = pen, x1 = pen + it.advance, y0 = baseline, y1 = baseline;
                const FontAtlas::Glyph* outline = nullptr;
                if (it.e.kind == TextElement::Kind::Sprite) {
                    c.isSprite = true;
                    c.isVisible = true;
                    c.character = 0;
                    y0 = baseline + it.descender;
                    y1 = baseline + it.ascender;
                    uv = it.sprite->uvRect();
                    texture = it.sprite->texture();
                    // Sprites keep their own colours and take only the alpha of the base text
                    // colour, so they fade with the text.
                    c.color = Color32(Color(1, 1, 1, s.color.a));
                } else if (it.e.kind == TextElement::Kind::Glyph) {
                    // Text enlarged by a tag gets a proportionally larger raster: base size 36,
                    // item size 72 and baseRaster 64 ask for 128.
                    int bucket =
                        FontAtlas::BucketFor(baseRaster * (s.fontSize > 0 ? it.size / s.fontSize : 1.0f));
                    const FontAtlas::Glyph& g = atlas.GetGlyph(*it.font, it.e.codepoint, bucket);
                    if (!g.blank) {
                        c.isVisible = true;
                        x0 = pen + g.x0 * it.size;
                        x1 = pen + g.x1 * it.size;
                        y0 = baseline + g.y0 * it.size;
                        y1 = baseline + g.y1 * it.size;
                        uv = atlas.UvOf(g);
                        if (outlineEm > 0)
                            outline = &atlas.GetGlyph(*it.font, it.e.codepoint, bucket, outlineEm * bucket);
                    }
                }
                c.bottomLeft = Vector3(x0, y0, 0);
                c.topLeft = Vector3(x0, y1, 0);
                c.topRight = Vector3(x1, y1, 0);
                c.bottomRight = Vector3(x1, y0, 0);
                c.uvBottomLeft = uv.min();
                c.uvTopLeft = Vector2(uv.xMin(), uv.yMax());
                c.uvTopRight = uv.max();
                c.uvBottomRight = Vector2(uv.xMax(), uv.yMin());
                if (c.isVisible) {
                    int material = 0;
                    if (texture) {
                        material = -1;
                        // Sprites sharing a texture share a mesh. The search skips mesh 0, which
                        // belongs to the glyphs.
                        for (size_t m = 1; m < out.meshInfo.size(); ++m)
                            if (out.meshInfo[m].texture == texture) material = static_cast<int>(m);
                        if (material < 0) {
                            MeshInfo mi;
                            mi.texture = texture;
                            out.meshInfo.push_back(std::move(mi));
                            material = static_cast<int>(out.meshInfo.size() - 1);
                        }
                    }
                    // Bound only after a possible push_back above, which could have moved the
                    // meshes.
                    MeshInfo& mesh = out.meshInfo[material];
                    auto addQuad = [&](const Rect& q, Color32 color) {
                        auto base = static_cast<uint32_t>(mesh.vertices.size());
                        mesh.vertices.insert(mesh.vertices.end(),
                                             {c.bottomLeft, c.topLeft, c.topRight, c.bottomRight});
                        mesh.uvs.insert(mesh.uvs.end(), {q.min(), Vector2(q.xMin(), q.yMax()), q.max(),
                                                         Vector2(q.xMax(), q.yMin())});
                        mesh.colors.insert(mesh.colors.end(), {color, color, color, color});
                        // Corners run bottom left, top left, top right, bottom right. For base 4
                        // the triangles are 4, 7, 6 and 4, 6, 5, both counter-clockwise with y up.
                        mesh.triangles.insert(mesh.triangles.end(),
                                              {base, base + 3, base + 2, base, base + 2, base + 1});
                        return static_cast<int>(base);
                    };
                    // The outline quad goes in first so that the glyph's own quad, later in the
                    // same mesh, is drawn over it. Both use the same corners and differ in UVs and
                    // colour.
                    if (outline && !outline->blank) {
                        Color oc = s.outlineColor;
                        oc.a *= it.e.style.color.a;
                        c.outlineVertexIndex = addQuad(atlas.UvOf(*outline), Color32(oc));
                    }
                    c.materialIndex = material;
                    c.vertexIndex = addQuad(uv, c.color);
                }
                if (c.linkIndex >= 0) {
                    // Runs before this item is pushed, while characterCount() is still its index.
                    // A link on characters 3 to 5 ends with first 3 and count 5 + 1 - 3 = 3;
                    // anything between its first and last character is included.
                    if (linkFirst[c.linkIndex] < 0) linkFirst[c.linkIndex] = out.characterCount();
                    linkCount[c.linkIndex] = out.characterCount() + 1 - linkFirst[c.linkIndex];
                }
                out.characterInfo.push_back(c);
                pen += it.advance;
            }
            // For a line without items this is one less than firstCharacterIndex.
            info.lastCharacterIndex = out.characterCount() - 1;
            out.lineInfo.push_back(info);
        }
        // Links that cover no characters are still listed, with first 0 and count 0, so linkIndex
        // keeps matching the position in this list.
        for (size_t k = 0; k < p.links.size(); ++k)
            out.linkInfo.push_back({p.links[k], std::max(linkFirst[k], 0), linkCount[k]});
        if (atlas.generation() == generation) return;
    }
}

}  // namespace engine
