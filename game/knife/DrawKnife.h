#pragma once
// DrawKnife: the visible ring of the player's drawknife, a closed outline drawn as a tube by a
// line-mesh renderer. The outline is a list of 2D points (the same kind as a rail's
// cross-section) scaled by an animated radius, bent open by an animated opening value, and able
// to morph into another outline. Every redraw goes into the renderer's positions and is announced
// through OnShapeUpdate with the unit outline.
//
// Base of the knife physics (DrawKnifePhysics) and of the carving knife (DrawKnifeWhorlix); the
// knife in a scene is always one of those.
//
// Coordinates: an outline point (x, y) is placed at the renderer's local position (x, 0, y), so
// the ring lies in the renderer object's local horizontal plane; the knife template turns that
// object so the ring stands across the rail. The unit outline is half the authored ring, so
// radius 1 draws the ring as authored. Units: scene units and seconds.
//
// Frame phases: Awake builds the outline from the authored ring; Start sizes the ring; Update
// clamps the radius to radiusLimit and redraws when something changed. Tweens run on game time.
#include <memory>
#include <optional>
#include <vector>

#include "engine/tween/Tweens.h"
#include "game/lines/LineMeshRenderer.h"
#include "game/lines/MorphPoint.h"
#include "game/util/GameCommon.h"

namespace game {

class DrawknifeShield;
class FxManager;

class DrawKnife : public ComponentT<DrawKnife> {
public:
    template <class V>
    void Fields(V& v) {
        v("lineMeshRenderer", lineMeshRenderer);
        v("radiusShrink1", radiusShrink1);
        v("durationShrink1", durationShrink1);
        v("easeShrink1", easeShrink1);
        v("radiusShrink2", radiusShrink2);
        v("durationShrink2", durationShrink2);
        v("easeShrink2", easeShrink2);
        v("radiusGrow", radiusGrow);
        v("durationGrow", durationGrow);
        v("easeGrow", easeGrow);
        v("durationShape", durationShape);
        v("easeShape", easeShape);
        v("openingValue", openingValue);
        v("openingDuration", openingDuration);
        v("openingEase", openingEase);
        v("closingValue", closingValue);
        v("closingDuration", closingDuration);
        v("closingEase", closingEase);
    }
    Ref<LineMeshRenderer> lineMeshRenderer;  // the tube of the ring; its positions are the ring
    float radiusShrink1 = 0.5f;              // first target radius of a shrink
    float durationShrink1 = 0.2f;
    Ease easeShrink1 = Ease::Linear;
    float radiusShrink2 = 0.1f;  // second target radius of a shrink
    float durationShrink2 = 10.0f;
    Ease easeShrink2 = Ease::OutQuad;
    float radiusGrow = 1.0f;  // radius of a grown (normal) knife
    float durationGrow = 0.5f;
    Ease easeGrow = Ease::OutExpo;
    float durationShape = 0.5f;  // seconds of a shape morph
    Ease easeShape = Ease::OutExpo;
    float openingValue = 0.5f;  // opening reached by Open()
    float openingDuration = 0.25f;
    Ease openingEase = Ease::OutQuad;
    float closingValue = 0.0f;  // opening reached by Close()
    float closingDuration = 0.25f;
    Ease closingEase = Ease::InQuad;

    // ---- State ----
    float radius = 0.0f;       // current ring radius; the unit outline is multiplied by 2 x radius
    float radiusLimit = 0.0f;  // lower bound of radius, enforced every frame
    float opening = 0.0f;      // 0 = closed ring, 1 = ends bent by 180 degrees
    bool isDead = false;       // set by the carving knife when it is killed
    // From the start of an opening tween toward a non-zero value until a frame draws the ring
    // with opening exactly 0.
    bool isOpened = false;
    // Raised on every redraw with the unit outline (unscaled, unopened).
    Event<const std::vector<Vector2>&> OnShapeUpdate;

    // ---- Radius, opening, shape ----
    // Every tween-starting operation returns the tween so callers can chain on it.
    Tween ChangeSize(float r, float t, Ease ease);
    Tween Grow();
    Tween Grow(float r);
    Tween Grow(float r, float t);
    // Two stages: to r1 in t1 (easeShrink1), then to r2 in t2 (easeShrink2). Returns stage one.
    Tween Shrink();
    Tween Shrink(float r1, float r2);
    Tween Shrink(float r1, float r2, float t1, float t2);
    // Opening tweens run side by side: a new one does not stop the last.
    Tween ChangeOpening(float value, float duration, Ease ease);
    Tween Open();
    Tween Close();
    Tween Open(float value, float duration, Ease ease);
    Tween Close(float value, float duration, Ease ease);
    // Morphs the ring into newShape (a unit outline, clockwise); smoothGroups per edge, as for a
    // rail's cross-section (0 = hard, equal non-zero neighbours = smooth).
    void ChangeShape(const std::vector<Vector2>& newShape, const std::vector<int>& smoothGroups);
    void ChangeShape(const std::vector<Vector2>& newShape, const std::vector<int>& smoothGroups,
                     float duration, float delay, Ease ease);
    // Moves the ring's object to the physics layer "DrawKnifeInvulnerable" (enable) or "DrawKnife"
    // and shows or hides the shield.
    void SetShield(bool enable);
    // Switches the fire effect of the knife's effect manager (for authored bindings).
    void SetFire(bool enable);

    // The outline P opened by o: P itself (looping) when o is exactly 0, otherwise n + 1 points
    // (not looping) with the ring cut at its first point and the halves swung apart around the
    // middle point, every segment keeping its length.
    static std::vector<Vector2> OpenShape(const std::vector<Vector2>& P, float o, bool& looping);

    // The unit outline as it is now (dying points included).
    std::vector<Vector2> UnitShape() const;
    const std::vector<Vector2>& scaleShape() const { return m_ScaleShape; }
    const std::vector<Vector2>& openedShape() const { return m_OpenedShape; }
    const std::vector<bool>& smoothConnections() const { return m_SmoothConnections; }
    const std::shared_ptr<MorphPointList>& movingShape() const { return m_MovingShape; }
    // Forces one redraw on the next frame.
    void ForceUpdateShape() { m_ForceUpdateShape = true; }

    // ---- Lifecycle ----
    void Awake() override;
    void Start() override;
    void Update() override;
    // Stops the radius tween and the last opening tween.
    void OnDisable() override;

protected:
    DrawknifeShield* shield() const { return m_Shield.get(); }
    FxManager* fxManager() const { return m_FxManager.get(); }

private:
    bool IsShapeMoving();
    void Redraw();
    void ApplySmoothConnections();

    std::optional<float> m_PreviousRadius;
    std::optional<float> m_PreviousOpening;
    Tween m_RadiusTween;
    Tween m_OpeningTween;
    int m_PreviousShapeSize = -1;
    std::shared_ptr<MorphPointList> m_MovingShape = std::make_shared<MorphPointList>();
    int m_PreviousMovingShapeCount = 0;
    std::vector<Vector2> m_ScaleShape;
    std::vector<Vector2> m_OpenedShape;
    bool m_ForceUpdateShape = false;
    std::vector<bool> m_SmoothConnections;
    Ref<DrawknifeShield> m_Shield;
    Ref<FxManager> m_FxManager;
};

}  // namespace game
