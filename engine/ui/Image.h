#pragma once
// Image: draws a sprite (or plain colour without one) over its rectangle.
//   Simple  the sprite stretched over the rectangle (or fitted inside it with preserveAspect).
//   Sliced  nine-slice: the sprite's border keeps its size, the middle stretches (rounded
//           panels). Borders shrink proportionally when the rectangle is smaller than them.
//   Filled  only fillAmount (0..1) of the image is drawn, growing from fillOrigin:
//           Horizontal  origin 0 left, 1 right;   Vertical  0 bottom, 1 top;
//           Radial90    around a corner: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right;
//           Radial180   around an edge's middle: 0 bottom, 1 left, 2 top, 3 right;
//           Radial360   around the centre, starting at: 0 bottom, 1 right, 2 top, 3 left;
//           radial fills turn clockwise when fillClockwise.
// Sizes: one sprite pixel is one canvas unit at pixelsPerUnit 100 (times
// pixelsPerUnitMultiplier for sliced borders).
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public ComponentT<Image, Graphic>, public ILayoutElement {
public:
    enum class Type { Simple = 0, Sliced = 1, Filled = 2 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

    template <class V>
    void Fields(V& v) {
        Graphic::Fields(v);
        v("sprite", sprite);
        v("type", type);
        v("preserveAspect", preserveAspect);
        v("fillCenter", fillCenter);
        v("fillMethod", fillMethod);
        v("fillAmount", fillAmount_);
        v("fillClockwise", fillClockwise);
        v("fillOrigin", fillOrigin);
        v("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
    }

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    bool fillClockwise = true;
    int fillOrigin = 0;
    float pixelsPerUnitMultiplier = 1.0f;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    // Sets the rectangle's size to the sprite's.
    void SetNativeSize();

    void PopulateMesh(UiMesh& mesh) override;
    uint64_t MeshKey() override;

    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;

private:
    Vector2 SpriteSize() const;
    Rect DrawingRect() const;
    void AddSimple(UiMesh::Part& part, Rect r, Rect uv, Color32 c) const;
    void AddSliced(UiMesh::Part& part, Rect r, Rect uv, Color32 c) const;
    void AddFilled(UiMesh::Part& part, Rect r, Rect uv, Color32 c) const;

    float fillAmount_ = 1.0f;
};

KNIFE_ENUM_NAMES(Image::Type, Simple, Sliced, Filled);
KNIFE_ENUM_NAMES(Image::FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360);

}  // namespace engine
