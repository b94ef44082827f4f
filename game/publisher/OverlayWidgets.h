#pragma once
// The building blocks of the publisher layer's overlay panels: rectangles, filled backgrounds,
// localised labels and buttons, in the overlay canvas's reference pixels. Every panel of the
// overlay (banner, promotion, consent dialog, notices, and the ones to come) is built from them so
// they all look alike.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/util/GameCommon.h"

namespace game::overlay {

// A child rectangle of `parent` with these anchors, anchored position and size delta.
RectTransform* Box(const char* name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                   Vector2 position, Vector2 size);
// A plain (or rounded) coloured background on the rectangle.
Image* Fill(RectTransform* rt, Color color, bool rounded = false);
// A centred label showing the translation of `key`.
Text* Label(RectTransform* rt, const std::string& key, float size, Color color);
// A rounded 300 x 120 button anchored at the bottom centre of `parent`, labelled with `key`.
Button* MakeButton(const char* name, Transform* parent, Vector2 position, const std::string& key,
                   Color color);

}  // namespace game::overlay
