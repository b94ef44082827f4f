/*
 * Turns UTF-8 text into a flat list of glyphs, sprites and line breaks, each carrying a full copy
 * of the style in force. ParseRichText decodes everything to code points first, then walks them;
 * at a '<' it offers the text up to the next '>' to ApplyTag. That function changes the style
 * stacks, may append an element or a link, and recomputes the current style from the stack tops. A
 * tag it refuses leaves stacks and output unchanged, so the '<' simply becomes a glyph.
 */
#include "engine/text/RichText.h"

#include <charconv>
#include <cstdlib>

namespace engine {

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the number of continuation bytes, 0 to 3; -1 marks a stray
        // continuation byte or an invalid lead.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        // Only one byte is skipped after an error, so decoding can resume at the next: a text
        // ending in E2 82 gives two U+FFFD.
        if (extra < 0 || i + extra >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits: C3 A9 has extra = 1 and mask 0x1F, giving
        // 3, then 3 << 6 | 0x29 = 0xE9.
        char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

namespace {
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

bool ParseFloat(std::string_view v, float& out) {
    if (v.empty()) return false;
    // from_chars does not take a leading plus, which relative sizes such as +10 have.
    if (v.front() == '+') v.remove_prefix(1);
    auto r = std::from_chars(v.data(), v.data() + v.size(), out);
    return r.ec == std::errc() && r.ptr == v.data() + v.size();
}

bool ParseInt(std::string_view v, int& out) {
    auto r = std::from_chars(v.data(), v.data() + v.size(), out);
    return r.ec == std::errc() && r.ptr == v.data() + v.size() && out >= 0;
}

bool ParseColor(std::string_view v, Color& out) {
    v = Unquote(v);
    struct Named {
        const char* name;
        Color color;
    };
    static const Named names[] = {{"white", Color::white},       {"black", Color::black},
                                  {"red", Color::red},           {"green", Color::green},
                                  {"blue", Color::blue},         {"yellow", Color::yellow},
                                  {"orange", Color(1, 0.5f, 0)}, {"purple", Color(0.627f, 0.125f, 0.941f)}};
    for (auto& n : names)
        if (v == n.name) {
            out = n.color;
            return true;
        }
    if (v.empty() || v.front() != '#' || (v.size() != 7 && v.size() != 9)) return false;
    // "#FF8000" fills three channels with 255, 128 and 0 and leaves alpha at 255.
    unsigned channels[4] = {0, 0, 0, 255};
    for (size_t i = 0; i * 2 + 1 < v.size(); ++i) {
        auto r = std::from_chars(v.data() + 1 + i * 2, v.data() + 3 + i * 2, channels[i], 16);
        if (r.ec != std::errc() || r.ptr != v.data() + 3 + i * 2) return false;
    }
    out = Color(channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f);
    return true;
}

// Tags of different kinds may close in any order, since each kind has its own stack; bold needs
// only a depth.
struct StyleStacks {
    std::vector<Color> colors;
    std::vector<float> sizes;
    std::vector<int> links;
    int bold = 0;
};

// Applies one tag; false when it is not a tag we know (it is then drawn as text).
bool ApplyTag(std::string_view tag, StyleStacks& st, ParsedText& out, const TextStyle& base, float baseSize,
              TextStyle& current) {
    auto eq = tag.find('=');
    // npos is the largest value, so min picks whichever separator comes first, or the whole tag
    // when there is none.
    std::string_view name = tag.substr(0, std::min(eq, tag.find(' ')));
    std::string_view value = eq == std::string_view::npos ? std::string_view() : tag.substr(eq + 1);
    if (tag == "b") {
        ++st.bold;
    } else if (tag == "/b") {
        if (st.bold == 0) return false;
        --st.bold;
    } else if (tag == "br") {
        TextElement e;
        e.kind = TextElement::Kind::LineBreak;
        e.style = current;
        out.elements.push_back(e);
    } else if (name == "color" && eq != std::string_view::npos) {
        Color c;
        if (!ParseColor(value, c)) return false;
        // Multiplied by the base alpha, not by an enclosing colour's, so nested colours do not
        // fade each other.
        c.a *= base.color.a;
        st.colors.push_back(c);
    } else if (tag == "/color") {
        if (st.colors.empty()) return false;
        st.colors.pop_back();
    } else if (name == "size" && eq != std::string_view::npos) {
        value = Unquote(value);
        float v;
        float current_size = st.sizes.empty() ? baseSize : st.sizes.back();
        // Percentages refer to the base size, signed values to the innermost open size: with base
        // 40 and size=60 open, 50% gives 20 and +10 gives 70.
        if (!value.empty() && value.back() == '%') {
            if (!ParseFloat(value.substr(0, value.size() - 1), v)) return false;
            st.sizes.push_back(baseSize * v / 100.0f);
        } else if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
            if (!ParseFloat(value, v)) return false;
            st.sizes.push_back(current_size + v);
        } else {
            if (!ParseFloat(value, v)) return false;
            st.sizes.push_back(v);
        }
    } else if (tag == "/size") {
        if (st.sizes.empty()) return false;
        st.sizes.pop_back();
    } else if (name == "sprite") {
        std::string_view index = value;
        if (auto at = tag.find("index="); at != std::string_view::npos) index = tag.substr(at + 6);
        int n;
        if (!ParseInt(Unquote(index), n)) return false;
        TextElement e;
        e.kind = TextElement::Kind::Sprite;
        e.sprite = n;
        e.style = current;
        out.elements.push_back(e);
    } else if (name == "link" && eq != std::string_view::npos) {
        // The index is that of the entry added on the next line; opening the same id twice makes
        // two entries.
        st.links.push_back(static_cast<int>(out.links.size()));
        out.links.emplace_back(Unquote(value));
    } else if (tag == "/link") {
        if (st.links.empty()) return false;
        st.links.pop_back();
    } else {
        return false;
    }
    current.color = st.colors.empty() ? base.color : st.colors.back();
    current.size = st.sizes.empty() ? baseSize : st.sizes.back();
    current.bold = st.bold > 0;
    current.link = st.links.empty() ? -1 : st.links.back();
    return true;
}
}  // namespace

ParsedText ParseRichText(std::string_view text, Color baseColor, float baseSize, bool richText) {
    ParsedText out;
    TextStyle base;
    base.color = baseColor;
    base.size = baseSize;
    TextStyle current = base;
    StyleStacks stacks;
    std::u32string cps = DecodeUtf8(text);
    for (size_t i = 0; i < cps.size(); ++i) {
        char32_t c = cps[i];
        if (richText && c == U'<') {
            size_t close = cps.find(U'>', i + 1);
            if (close != std::u32string::npos) {
                std::string tag;
                bool ascii = true;
                for (size_t k = i + 1; k < close; ++k) {
                    // The cast to char would change a code point above 0x7F, so such a tag is kept
                    // as text.
                    if (cps[k] > 0x7F) ascii = false;
                    tag.push_back(static_cast<char>(cps[k]));
                }
                if (ascii && ApplyTag(tag, stacks, out, base, baseSize, current)) {
                    // Only an accepted tag is skipped whole. After a refusal just the '<' is
                    // consumed, so a valid tag that ends at the same '>' is still found.
                    i = close;
                    continue;
                }
            }
        }
        TextElement e;
        e.style = current;
        if (c == U'\n') {
            e.kind = TextElement::Kind::LineBreak;
        } else if (c == U'\r') {
            // Dropped so that "\r\n" makes a single line break.
            continue;
        } else {
            e.codepoint = c;
        }
        out.elements.push_back(e);
    }
    return out;
}

}  // namespace engine
