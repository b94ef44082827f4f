#pragma once
// PopulateLine: an authoring aid that places copies of a template along a line while a level is
// being made. It has no part in the running game and removes itself at creation.
#include "game/util/GameCommon.h"

namespace game {

class PopulateLine : public ComponentT<PopulateLine> {
public:
    template <class V>
    void Fields(V&) {}

    void Awake() override { Destroy(this); }
};

}  // namespace game
