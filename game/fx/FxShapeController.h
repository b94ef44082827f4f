#pragma once
// FxShapeController: a knife effect wrapped around the knife's outline, one child effect (a copy
// of m_FxControllerTemplate) per outline edge. Shaping adapts the number of children to the
// number of outline points, places each child on its edge and switches the whole on.
//
// Placing, for k children and the outline scaled by s (1.5 while the main knife digs its rail, so
// the effect hugs the closed ring, else 2): child i sits at the middle of the edge from point i to
// point i + 1 in this object's local XY plane (the ring's plane), turned about the local forward
// axis so that its right axis runs along the edge; its width is half the edge's length and its
// emission floor(100 / k), so the whole ring emits about the same whatever its point count.
//
// Children are made and destroyed only when the point count changes (extra ones are switched off
// and destroyed 2 s later, so their particles fade out); switching the effect off keeps them.
#include <memory>
#include <vector>

#include "engine/assets/Template.h"
#include "game/fx/FxController.h"
#include "game/fx/FxTypes.h"

namespace game {

class FxShapeController : public ComponentT<FxShapeController, FxController> {
public:
    template <class V>
    void Fields(V& v) {
        v("m_FxControllerTemplate", m_FxControllerTemplate);
    }
    std::shared_ptr<Template> m_FxControllerTemplate;  // root carries an FxController
    std::vector<Ref<FxController>> m_FxControllers;

    void SetShape(const FxShape& shape);
    void Activate() override;
    void DeActivate() override;

    static constexpr float kScaleDigging = 1.5f;
    static constexpr float kScale = 2.0f;

private:
    void AdaptChildren(int count);
    void Place(const std::vector<Vector2>& points);
};

}  // namespace game
