#pragma once
// WoodChipsFxParameters: on a trunk (or one of its parents), the wood-chip effect its spiral
// holders place at the start of every spiral strip, and the chips' colours.
#include <memory>

#include "engine/assets/Template.h"
#include "engine/math/Gradient.h"
#include "game/util/GameCommon.h"

namespace game {

class WoodChipsFxParameters : public ComponentT<WoodChipsFxParameters> {
public:
    template <class V>
    void Fields(V& v) {
        v("FxRef", FxRef);
        v("colors", colors);
        v("doNotUseTheseColors", doNotUseTheseColors);
    }
    std::shared_ptr<Template> FxRef;   // effect template (carries a WoodChipsFX)
    Gradient colors;                   // chip colours, picked at random per chip
    bool doNotUseTheseColors = false;  // keep the effect's own colours
};

}  // namespace game
