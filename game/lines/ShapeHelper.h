#pragma once
// ShapeHelper: an authoring aid that previews a named cross-section on a line while content is
// made. It has no part in the running game and removes itself at creation.
#include "game/lines/LineMeshRenderer.h"
#include "game/lines/Shape.h"
#include "game/util/GameCommon.h"

namespace game {

class ShapeHelper : public ComponentT<ShapeHelper> {
public:
    Shape shape = Shape::NONE;
    Shape previousShape = Shape::NONE;
    Ref<LineMeshRenderer> lineMeshRenderer;

    template <class V>
    void Fields(V& v) {
        v("shape", shape);
        v("previousShape", previousShape);
        v("lineMeshRenderer", lineMeshRenderer);
    }

    void Awake() override { Destroy(this); }
};

}  // namespace game
