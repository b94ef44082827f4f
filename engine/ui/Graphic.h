#pragma once
// Graphic: base of everything a canvas draws (Image, RawImage, Text). A graphic lives on an
// object with a RectTransform below a Canvas; the canvas asks it for its mesh after LateUpdate
// (PopulateMesh, in local units) and draws graphics in hierarchy order, so later siblings and
// children cover earlier ones.
//
// Two colours multiply into the vertices: `color`, the authored colour the game sets, and the
// tint, which controls (a button's pressed look) fade towards without touching `color`. The
// canvas groups above multiply the alpha.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Canvas;

class Graphic : public ComponentT<Graphic> {
public:
    template <class V>
    void Fields(V& v) {
        v("color", color_);
        v("raycastTarget", raycastTarget);
    }

    Color color() const { return color_; }
    virtual void SetColor(Color c) { color_ = c; }
    // Pointer raycasts consider this graphic (see EventSystem.h).
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The nearest Canvas up the hierarchy (self included), or nullptr.
    Canvas* canvas() const;

    // Fills mesh with this graphic's geometry in local units. Called by the canvas once a frame
    // while the graphic is active and enabled.
    virtual void PopulateMesh(UiMesh& mesh) = 0;
    // Whether a screen point (pixels) hits this graphic; the rectangle test by default.
    virtual bool Raycast(Vector2 screenPoint) const;

    // Fades the tint from its current value to target over duration seconds (unscaled time when
    // ignoreTimeScale). Zero duration sets it at once.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale = true);
    Color tint() const;

protected:
    Color color_ = Color::white;

private:
    Color tintFrom_ = Color::white;
    Color tintTo_ = Color::white;
    double fadeStart_ = 0.0;
    float fadeDuration_ = 0.0f;
    bool fadeUnscaled_ = true;
};

}  // namespace engine
