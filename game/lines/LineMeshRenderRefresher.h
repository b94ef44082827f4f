#pragma once
// LineMeshRenderRefresher: builds the LineMeshRenderer on the same object once, at creation.
// Authored lines (rails) carry it; lines edited at run time do not need it.
#include "game/lines/LineMeshRenderer.h"
#include "game/util/GameCommon.h"

namespace game {

class LineMeshRenderRefresher : public ComponentT<LineMeshRenderRefresher> {
public:
    template <class V>
    void Fields(V&) {}

    void Awake() override;

private:
    Ref<LineMeshRenderer> lineMeshRenderer;
};

}  // namespace game
