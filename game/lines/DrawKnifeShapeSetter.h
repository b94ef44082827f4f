#pragma once
// DrawKnifeShapeSetter: on a rail's object, makes the knife take the rail's shape when it comes
// onto the rail (a round rail gives a round ring, a star rail a star ring). The knife always gets
// 24 points for round shapes, smooth all round; faceted shapes get hard edges.
//
// On its first frame it looks for the rail's riding component on the same object and listens to
// its enter event; a rail without one never changes the knife.
#include <vector>

#include "game/lines/Shape.h"
#include "game/util/GameCommon.h"

namespace game {

class LineMeshRenderer;

class DrawKnifeShapeSetter : public ComponentT<DrawKnifeShapeSetter> {
public:
    Shape shape = Shape::NONE;

    template <class V>
    void Fields(V& v) {
        v("shape", shape);
    }

    void Start() override;
    void OnDestroy() override;

    // The cross-section and per-edge smooth groups handed to the knife for `shape`. AUTO copies
    // the rail's own (railLine's shape and smoothGroup). False, outputs untouched, for shapes that
    // change nothing (NONE, CROSS, HEART, INGOT) or AUTO without a rail line.
    static bool ChooseKnifeShape(Shape shape, const LineMeshRenderer* railLine,
                                 std::vector<Vector2>& crossSection, std::vector<int>& smoothGroups);

private:
    Subscriptions subscriptions;
};

}  // namespace game
