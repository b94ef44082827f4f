#pragma once
// TextLayout: the one layout engine behind interface text and world text.
//
// Inside `rect` minus the margins (left, top, right, bottom): lines break at '\n' and <br>, and,
// with wrapping on, before a word that would cross the right edge (a word longer than the line
// is broken between characters; the spaces at a break stay at the end of the line and do not
// count for its width). Each line is aligned left, centre or right; the block of lines is
// placed at the top, middle or bottom. A line's height comes from the tallest font size on it:
// baseline to baseline is (previous descender + line gap + next ascender) * lineSpacing.
// Inline sprites stand on the baseline from the descender to the ascender of their size, as
// wide as their aspect ratio makes them.
//
// fontSize is the em size in local units. rasterSize is the pixel size the base font size
// appears at on screen (0: 64), used to pick the atlas bucket.
#include <memory>
#include <string>

#include "engine/assets/FieldVisitor.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/text/Font.h"
#include "engine/text/SpriteAsset.h"
#include "engine/text/TextInfo.h"

namespace engine {

enum class HorizontalAlignment { Left = 0, Center = 1, Right = 2 };
enum class VerticalAlignment { Top = 0, Middle = 1, Bottom = 2 };
KNIFE_ENUM_NAMES(HorizontalAlignment, Left, Center, Right);
KNIFE_ENUM_NAMES(VerticalAlignment, Top, Middle, Bottom);

struct TextSettings {
    std::shared_ptr<Font> font;      // Font::Default() when empty
    std::shared_ptr<Font> boldFont;  // Font::DefaultBold() when empty
    float fontSize = 36.0f;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    bool wrapping = true;
    float lineSpacing = 1.0f;
    Color color = Color::white;
    bool richText = true;
    Rect rect;
    Vector4 margin;  // left, top, right, bottom
    // Outline thickness in em (0 for none); at most an eighth of an em is drawn.
    float outlineWidth = 0.0f;
    Color outlineColor = Color::black;
    std::shared_ptr<SpriteAsset> spriteAsset;  // SpriteAsset::Default() when empty
    float rasterSize = 0.0f;
};

struct TextLayout {
    static void Build(const std::string& text, const TextSettings& settings, TextInfo& out);
    // Width of the widest line without wrapping, margins excluded.
    static float MeasureUnwrappedWidth(const std::string& text, const TextSettings& settings);
};

}  // namespace engine
