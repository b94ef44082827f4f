#pragma once
// LineMeshSaver: a marker left on authored lines by the content tools; it does nothing in the game.
#include "game/util/GameCommon.h"

namespace game {

class LineMeshSaver : public ComponentT<LineMeshSaver> {
public:
    template <class V>
    void Fields(V&) {}
};

}  // namespace game
