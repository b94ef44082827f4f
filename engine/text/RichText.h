#pragma once
// Rich-text parsing: UTF-8 text with tags into a flat list of elements, each with its style.
//   <color=#RRGGBB> or #RRGGBBAA (quotes allowed) ... </color>   colour (alpha multiplies the
//                                                                base colour's alpha)
//   <size=N> absolute, <size=N%> of the base size, <size=+N> / <size=-N> ... </size>
//   <b> ... </b>                                                  the bold face
//   <sprite=N> or <sprite index=N>                                inline sprite N (from 0)
//   <link="id"> or <link=id> ... </link>                          a link around the text
//   <br> and '\n'                                                 line break
// Closing tags pop the innermost matching opening one. A tag that does not parse is kept as
// text, as is everything when rich text is off.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct TextStyle {
    Color color;
    float size = 0.0f;
    bool bold = false;
    int link = -1;  // index into ParsedText::links
};

struct TextElement {
    enum class Kind { Glyph, Sprite, LineBreak };
    Kind kind = Kind::Glyph;
    char32_t codepoint = 0;
    int sprite = -1;
    TextStyle style;
};

struct ParsedText {
    std::vector<TextElement> elements;
    std::vector<std::string> links;  // identifiers, in order of appearance
};

ParsedText ParseRichText(std::string_view text, Color baseColor, float baseSize, bool richText);

// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
