#pragma once
// LineMaterialSlot: the look and tint of one material slot of a line (see LineMeshSetup). Lines
// are drawn with textures made in code, so a slot names a look rather than an image.
#include <cstdint>

#include "engine/assets/FieldVisitor.h"
#include "game/util/GameCommon.h"

namespace game {

// PLAIN: the tint alone. METAL: brushed metal. WOOD: side grain along the line. WOOD_RINGS: end
// grain, for cut faces.
enum class LineLook : int32_t { PLAIN = 0, METAL = 1, WOOD = 2, WOOD_RINGS = 3 };
KNIFE_ENUM_NAMES(LineLook, PLAIN, METAL, WOOD, WOOD_RINGS);

struct LineMaterialSlot {
    LineLook look = LineLook::METAL;
    Color color = Color::white;

    template <class V>
    void Fields(V& v) {
        v("look", look);
        v("color", color);
    }
};

}  // namespace game
