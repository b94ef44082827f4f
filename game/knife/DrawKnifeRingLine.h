#pragma once
// DrawKnifeRingLine: a thin ring (the engine's polyline) around the rail the knife rides, following
// the knife's outline. It grows in while the knife digs and shrinks away when it stops, so the
// player sees the ring close on the wood. The polyline starts at the outline point nearest to 120
// degrees counter-clockwise from up, whatever the outline's first point, so its open end sits at
// the same place on every shape.
//
// Units: the knife's local space (the polyline is drawn in this object's local space); seconds.
// Frame phases: Start finds the knife and subscribes to its outline and digging events; the
// show and hide tweens run in the tween phase.
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/tween/Tween.h"
#include "game/util/GameCommon.h"

namespace game {

class DrawKnifePhysics;

class DrawKnifeRingLine : public ComponentT<DrawKnifeRingLine> {
public:
    template <class V>
    void Fields(V& v) {
        v("offset", offset);
        v("showDuration", showDuration);
        v("hideDuration", hideDuration);
    }
    float offset = 1.0f;  // added to the ridden rail's scale
    float showDuration = 0.25f;
    float hideDuration = 0.25f;

    Ref<DrawKnifePhysics> drawKnife;  // among the parents
    Ref<LineRenderer> lineRenderer;   // on this object
    Tween scaleTween;
    float scale = 0.0f;

    void Show();
    void Hide();
    // Lays the polyline out from a unit outline.
    void OnShapeUpdate(const std::vector<Vector2>& shape);
    // The index of the outline point nearest to -120 degrees from up (the first one on ties).
    static int StartIndex(const std::vector<Vector2>& shape);

    void Start() override;
    void OnDisable() override;

private:
    void TweenScale(float to, float duration, Ease ease);

    std::vector<Vector2> m_Shape;
    Subscriptions m_Events;
};

}  // namespace game
