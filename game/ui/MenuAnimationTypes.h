#pragma once
// The enumerations of the animated menu elements: the channels an element animates, where its
// animation stands, what a request asks for, and which pose it last aimed at.
#include <cstdint>

#include "engine/assets/FieldVisitor.h"

namespace game {

enum class AnimationType : std::int32_t { POSITION = 0, ROTATION = 1, SIZE = 2, SCALE = 3, ALPHA = 4 };
enum class AnimationState : std::int32_t { SHOWING = 0, SHOWN = 1, HIDING = 2, HIDDEN = 3 };
enum class AnimationRequest : std::int32_t { SHOW = 0, HIDE = 1, INSTANT = 2 };
enum class MenuElementState : std::int32_t { UNSET = 0, START = 1, IDLE = 2, END = 3 };

KNIFE_ENUM_NAMES(AnimationType, POSITION, ROTATION, SIZE, SCALE, ALPHA);
KNIFE_ENUM_NAMES(AnimationState, SHOWING, SHOWN, HIDING, HIDDEN);
KNIFE_ENUM_NAMES(AnimationRequest, SHOW, HIDE, INSTANT);
KNIFE_ENUM_NAMES(MenuElementState, UNSET, START, IDLE, END);

}  // namespace game
