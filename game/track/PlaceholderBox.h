#pragma once
// Stand-in geometry for sections until their art exists: a lit box the size of the object's
// scale (a deck, a post, the autorun marker), coloured `color`. At creation it gives its object
// a unit cube mesh and a material of that colour; the cube and the materials are shared by every
// box of the same colour.
#include "game/util/GameCommon.h"

namespace game {

class PlaceholderBox : public ComponentT<PlaceholderBox> {
public:
    template <class V>
    void Fields(V& v) {
        v("color", color);
    }
    Color color = Color(0.62f, 0.45f, 0.28f, 1.0f);  // light wood

    void Awake() override;
};

}  // namespace game
