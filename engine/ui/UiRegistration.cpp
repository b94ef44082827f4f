// The interface's components, the operations authored action lists may call on them, and the
// sprite asset kind.
//
// Sprite files: a PNG ("ui/flag_03.png"), or a sprite drawn at load time:
//   {"kind": "sprite", "shape": "RoundedRect", "size": [128, 128], "radius": 48}
//   {"kind": "sprite", "shape": "Circle", "size": 256}
//   {"kind": "sprite", "shape": "Ring", "size": 256, "thickness": 40}
//   {"kind": "sprite", "shape": "Icon", "icon": "Coin", "size": 128}
// "border": [left, bottom, right, top] (pixels) sets a nine-slice border (a rounded rectangle
// gets its radius by default), "pixelsPerUnit" the scale (100).
#include "engine/assets/ActionRegistry.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

REGISTER_COMPONENT(RectTransform);
REGISTER_COMPONENT(Canvas);
REGISTER_COMPONENT(CanvasGroup);
REGISTER_COMPONENT(RectMask2D);
REGISTER_COMPONENT(Image);
REGISTER_COMPONENT(RawImage);
REGISTER_COMPONENT(Text);
REGISTER_COMPONENT(Selectable);
REGISTER_COMPONENT(Button);
REGISTER_COMPONENT(ScrollRect);
REGISTER_COMPONENT(HorizontalLayoutGroup);
REGISTER_COMPONENT(VerticalLayoutGroup);
REGISTER_COMPONENT(ContentSizeFitter);
REGISTER_COMPONENT(LayoutElement);

// The quoted name is what authored data refers to, so it has to stay the same even if the C++
// method is renamed.
REGISTER_ACTION(Selectable, "SetInteractable", &Selectable::SetInteractable);
REGISTER_ACTION(Button, "Press", &Button::Press);
REGISTER_ACTION(Image, "SetFillAmount", &Image::SetFillAmount);
REGISTER_ACTION(Text, "SetText", &Text::SetText);
REGISTER_ACTION(Text, "SetAlpha", &Text::SetAlpha);
REGISTER_ACTION(ScrollRect, "StopMovement", &ScrollRect::StopMovement);
REGISTER_ACTION(ScrollRect, "SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
REGISTER_ACTION(ScrollRect, "SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition);

namespace {
// Sprites hold a Bitmap, not a Texture2D, so the pixels are copied across one by one. Coordinates
// are the same on both sides, which keeps the row order, and the copy shares no pixels with the
// texture.
std::shared_ptr<Bitmap> BitmapOf(const Texture2D& t) {
    auto b = std::make_shared<Bitmap>(t.width(), t.height());
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            b->SetPixel(x, y, t.GetPixel32(x, y));
    b->SetName(t.name());
    return b;
}

// Accepts one integer for a square or a pair: 256 gives 256 by 256, [128, 64] gives w = 128 and h
// = 64. Fractional numbers are refused. w and h may have been written even when the result is
// false, so callers use them only on true.
bool ReadSize(const Json& j, int& w, int& h) {
    if (j.is_number_integer()) {
        w = h = j.get<int>();
    } else if (j.is_array() && j.size() == 2 && j[0].is_number_integer() && j[1].is_number_integer()) {
        w = j[0].get<int>();
        h = j[1].get<int>();
    } else {
        return false;
    }
    // Both ends are checked before a bitmap is allocated: 1 and 4096 pass, 0 and 4097 do not.
    return w > 0 && h > 0 && w <= 4096 && h <= 4096;
}

// Each path that returns null has added an error first, so the caller can simply pass the null on.
std::shared_ptr<Sprite> DrawnSprite(const Json& j, AssetErrors& errors) {
    int w = 0, h = 0;
    if (!j.contains("size") || !ReadSize(j["size"], w, h)) {
        errors.Add("/size", "expected a size in pixels, a number or [width, height] from 1 to 4096");
        return nullptr;
    }
    std::string shape = j.value("shape", "");
    std::shared_ptr<Sprite> s;
    if (shape == "RoundedRect") {
        // Without "radius" the corners are square; one that is too large is clamped by
        // RoundedRect.
        s = SpriteFactory::RoundedRect(w, h, j.value("radius", 0.0f));
    } else if (shape == "Circle") {
        // Circles, rings and icons are square, so from here on only the width counts: [256, 128]
        // draws a 256 by 256 circle.
        s = SpriteFactory::Circle(w);
    } else if (shape == "Ring") {
        // The default thickness is a tenth of the width, 25.6 pixels for a size of 256.
        s = SpriteFactory::Ring(w, j.value("thickness", w * 0.1f));
    } else if (shape == "Icon") {
        static const std::pair<const char*, IconShape> icons[] = {
            {"Check", IconShape::Check}, {"Cross", IconShape::Cross}, {"Plus", IconShape::Plus},
            {"Play", IconShape::Play},   {"Star", IconShape::Star},   {"ArrowUp", IconShape::ArrowUp},
            {"Coin", IconShape::Coin}};
        std::string name = j.value("icon", "");
        for (auto& [n, icon] : icons)
            if (name == n) s = SpriteFactory::Icon(icon, w);
        // Still null only when no name in the table matched. A new icon needs an entry in the
        // table and in this message as well as in the enum.
        if (!s) {
            errors.Add("/icon",
                       "unknown icon \"" + name + "\" (Check, Cross, Plus, Play, Star, ArrowUp, Coin)");
            return nullptr;
        }
    } else {
        errors.Add("/shape", "expected RoundedRect, Circle, Ring or Icon, got \"" + shape + "\"");
        return nullptr;
    }
    return s;
}

// Loads a sprite from either kind of source. An image file becomes one sprite over the whole
// bitmap, with no border and 100 pixels per unit; a JSON description is drawn first and then given
// its border and scale. Both end by taking the resource path as their name.
std::shared_ptr<Sprite> DecodeSprite(const AssetSource& source, AssetErrors& errors) {
    std::shared_ptr<Sprite> sprite;
    if (!source.json) {
        auto texture = Texture2D::LoadFromFile(source.file);
        if (!texture) {
            errors.Add("", "not an image");
            return nullptr;
        }
        sprite = Sprite::FromBitmap(BitmapOf(*texture));
    } else {
        sprite = DrawnSprite(*source.json, errors);
        if (!sprite) return nullptr;
    }
    if (source.json) {
        const Json& j = *source.json;
        // Starts from the border the shape came with, so a rounded rectangle keeps its corner
        // border unless the file gives another.
        Vector4 border = sprite->border();
        if (j.contains("border")) {
            const Json& b = j["border"];
            if (!b.is_array() || b.size() != 4) {
                errors.Add("/border", "expected [left, bottom, right, top] in pixels");
                return nullptr;
            }
            // The order matches Vector4's x, y, z, w: [10, 20, 30, 40] means 10 left, 20 bottom,
            // 30 right and 40 top.
            border = Vector4(b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>());
        }
        float ppu = j.value("pixelsPerUnit", 100.0f);
        // Sprite has no setters for border or scale, so a new one is made around the same bitmap,
        // with no pixels copied. Its constructor replaces a pixelsPerUnit of zero or less with
        // 100.
        sprite = std::make_shared<Sprite>(sprite->texture(), sprite->rect(), sprite->pivot(), ppu, border);
    }
    // Must follow the rebuild above, which would lose a name set earlier. It replaces the shape
    // name given by the factory, and the bitmap is renamed to match.
    sprite->SetName(source.resourcePath);
    sprite->texture()->SetName(source.resourcePath);
    return sprite;
}

// Initialising this constant is what makes the registration call. Nothing reads the value, hence
// the attribute.
[[maybe_unused]] const bool spriteKind =
    Assets::RegisterLoader<Sprite>("sprite", {".json", ".png"}, DecodeSprite);
}  // namespace

}  // namespace engine
