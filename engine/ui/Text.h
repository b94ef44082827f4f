#pragma once
// Text: interface text, laid out inside its RectTransform by the shared text layout (see
// TextLayout.h and TextProperties.h). The graphic colour is the text colour (rich-text colours
// replace it per run; its alpha multiplies theirs). Glyphs are rasterised for the size the text
// shows at on screen. As a layout element it wants its unwrapped width and its height at the
// current width.
#include "engine/text/TextProperties.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

class Text : public ComponentT<Text, Graphic>, public ILayoutElement, public TextProperties {
public:
    template <class V>
    void Fields(V& v) {
        Graphic::Fields(v);
        v("text", text_);
        v("font", settings_.font);
        v("boldFont", settings_.boldFont);
        v("spriteAsset", settings_.spriteAsset);
        v("fontSize", settings_.fontSize);
        v("horizontalAlignment", settings_.horizontalAlignment);
        v("verticalAlignment", settings_.verticalAlignment);
        v("wrapping", settings_.wrapping);
        v("lineSpacing", settings_.lineSpacing);
        v("richText", settings_.richText);
        v("margin", settings_.margin);
        v("outlineWidth", settings_.outlineWidth);
        v("outlineColor", settings_.outlineColor);
    }

    Text() { raycastTarget = false; }

    float alpha() const { return color_.a; }
    void SetAlpha(float a) { SetColor(color_.WithAlpha(a)); }

    // The link under a screen point (pixels), as an index into textInfo().linkInfo, or -1.
    int FindLinkAtPoint(Vector2 screenPoint);
    // Its identifier, or "" when there is none.
    std::string FindLinkIdAtPoint(Vector2 screenPoint);

    void PopulateMesh(UiMesh& mesh) override;
    // Lays the text out when something changed; the key moves with every layout and every
    // published edit of the glyph meshes.
    uint64_t MeshKey() override;

    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override { return TextProperties::preferredWidth(); }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override {
        return const_cast<Text*>(this)->TextProperties::preferredHeight();
    }

protected:
    Rect LayoutRect() const override;
    Color LayoutColor() const override { return color_; }
    float RasterSize() const override;
    void OnMeshChanged() override { ++meshGeneration_; }

private:
    uint64_t meshGeneration_ = 0;
};

}  // namespace engine
