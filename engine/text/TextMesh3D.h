#pragma once
// TextMesh3D: text in the world (level banners, floating "+1" texts, labels on boxes), laid out
// by the same engine as interface text, in scene units on the object's local x-y plane (x right,
// y up, facing -z, the way a camera looking down +z reads it). The text's rectangle is
// rectSize around the object's origin, placed by pivot.
//
// Drawing: the component keeps a TextMeshRenderer on its object (added on Awake when missing)
// and hands it the glyph quads and the atlas in LateUpdate whenever the meshes changed
// (meshVersion() moves on with every layout and every UpdateVertexData). Inline sprites are laid
// out (they take their room) but the world text draws only its glyphs.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/text/TextProperties.h"

namespace engine {

class TextMesh3D : public ComponentT<TextMesh3D>, public TextProperties {
public:
    template <class V>
    void Fields(V& v) {
        v("text", text_);
        v("font", settings_.font);
        v("boldFont", settings_.boldFont);
        v("color", color_);
        v("fontSize", settings_.fontSize);
        v("rectSize", rectSize_);
        v("pivot", pivot_);
        v("horizontalAlignment", settings_.horizontalAlignment);
        v("verticalAlignment", settings_.verticalAlignment);
        v("wrapping", settings_.wrapping);
        v("margin", settings_.margin);
    }

    TextMesh3D();

    void Awake() override;
    void LateUpdate() override;

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    Vector2 rectSize() const { return rectSize_; }
    void SetRectSize(Vector2 size) { rectSize_ = size; }
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot) { pivot_ = pivot; }
    Rect rect() const { return LayoutRect(); }

    void PrepareMesh() { EnsureLayout(); }
    uint64_t meshVersion() const { return meshVersion_; }
    // The link under a point in the object's local space, or -1.
    int FindLinkAtLocalPoint(Vector2 local) {
        EnsureLayout();
        return info_.FindLinkAtPoint(local);
    }

protected:
    Rect LayoutRect() const override;
    Color LayoutColor() const override { return color_; }
    float RasterSize() const override { return 64.0f; }
    void OnMeshChanged() override { ++meshVersion_; }

private:
    Color color_ = Color::white;
    Vector2 rectSize_{20.0f, 5.0f};
    Vector2 pivot_{0.5f, 0.5f};
    uint64_t meshVersion_ = 0;
    uint64_t drawnVersion_ = 0;
};

}  // namespace engine
