#pragma once
// TextProOnCylinder: a 3D text wrapped around a cylinder the size of a trunk ("CARVE" bent around
// the log). The text's rectangle is one perimeter wide; posX, posY (-1..1) place the text on it
// and sizeX, sizeY (0..1) size its box through the margins; every glyph vertex is then bent
// onto the cylinder of radius `radius` (pushed out by `offset` so the widest glyph's chord does
// not sink into the wood). It can turn about its vertical axis to face the camera.
//
// Units: scene units (the text's local space). Frame phases: Awake finds the text; Start and
// Update turn it; Update rebuilds the bend when the text or the placement changed.
#include "engine/text/TextMesh3D.h"
#include "game/util/GameCommon.h"

namespace game {

class TextProOnCylinder : public ComponentT<TextProOnCylinder> {
public:
    template <class V>
    void Fields(V& v) {
        v("radius", radius);
        v("posX", posX);
        v("posY", posY);
        v("sizeX", sizeX);
        v("sizeY", sizeY);
        v("alignOnCamera", alignOnCamera);
    }
    float radius = 5.0f;
    float posX = 0.0f;
    float posY = 0.0f;
    float sizeX = 1.0f;
    float sizeY = 1.0f;
    bool alignOnCamera = false;

    Ref<TextMesh3D> textComponent;
    float offset = 0.0f;  // how far the bend is pushed out from the radius

    float perimeter() const { return radius * 6.2831855f; }

    // Rectangle, margins and bend from the current values.
    void Refresh();
    // The outward push for a widest glyph diagonal `a` on a cylinder of radius r.
    static float BendOffset(float a, float r);
    // Where a vertex goes on the cylinder of radius R.
    static Vector3 Bend(Vector3 vertex, float R);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void AlignOnCamera();
    void ApplyBend();

    float m_Radius = 0, m_PosX = 0, m_PosY = 0, m_SizeX = 0, m_SizeY = 0;
    bool m_PreviousSet = false;
};

}  // namespace game
