/*
 * Creates the rectangles, fills, labels and buttons that overlay panels are composed of. Box makes
 * a new child object, Fill and Label add a component to a given rectangle, and MakeButton combines
 * all three. The returned pointers let the caller adjust or keep what was made.
 */
#include "game/publisher/OverlayWidgets.h"

#include "engine/ui/SpriteFactory.h"
#include "game/publisher/Localization.h"

namespace game::overlay {

RectTransform* Box(const char* name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                   Vector2 position, Vector2 size) {
    auto* rt = static_cast<RectTransform*>(RectTransform::CreateObject(name, parent)->transform());
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

Image* Fill(RectTransform* rt, Color color, bool rounded) {
    auto* image = rt->gameObject()->AddComponent<Image>();
    if (rounded) {
        // Sliced drawing stretches the middle of the sprite and not its corners, so one sprite
        // serves rectangles of different sizes.
        image->sprite = SpriteFactory::RoundedRect(96, 96, 36);
        image->type = Image::Type::Sliced;
    }
    image->SetColor(color);
    return image;
}

Text* Label(RectTransform* rt, const std::string& key, float size, Color color) {
    auto* text = rt->gameObject()->AddComponent<Text>();
    // The translation is taken once, here; a language loaded later does not change labels that
    // already exist.
    text->SetText(Localization::instance->GetTranslation(key));
    text->SetFontSize(size);
    text->SetAlignment(HorizontalAlignment::Center, VerticalAlignment::Middle);
    text->SetColor(color);
    return text;
}

Button* MakeButton(const char* name, Transform* parent, Vector2 position, const std::string& key,
                   Color color) {
    RectTransform* rt = Box(name, parent, {0.5f, 0}, {0.5f, 0}, position, {300, 120});
    Fill(rt, color, true);
    auto* button = rt->gameObject()->AddComponent<Button>();
    Label(Box("Label", rt, {0, 0}, {1, 1}, {0, 0}, {0, 0}), key, 48, Color::white);
    return button;
}

}  // namespace game::overlay
