#pragma once
// The few building blocks the layer's panels (adverts, shop) are made of, laid out in canvas units of the
// portrait reference screen (1080 x 1920).
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game::widgets {

engine::RectTransform* Box(const char* name, engine::Transform* parent, engine::Vector2 anchorMin,
                           engine::Vector2 anchorMax, engine::Vector2 position, engine::Vector2 size);
// A plain or rounded fill; it takes the taps that land on it.
engine::Image* Fill(engine::RectTransform* rt, engine::Color color, bool rounded = false);
// A centred label with the text of a localization key.
engine::Text* Label(engine::RectTransform* rt, const std::string& key, float size, engine::Color color);
// A rounded button with a centred label.
engine::Button* MakeButton(const char* name, engine::Transform* parent, engine::Vector2 anchor,
                           engine::Vector2 position, engine::Vector2 size, const std::string& key,
                           engine::Color color);

}  // namespace game::widgets
