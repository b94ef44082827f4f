#pragma once
// TextProperties: the authored surface shared by interface text (Text) and world text
// (TextMesh3D): the string and its settings, the last layout (textInfo) and the rules for
// redoing it. Any setter marks havePropertiesChanged; the owning component lays the text out
// again before drawing (or when ForceMeshUpdate is called), which clears the flag. Edits made
// to textInfo's meshes survive until the next layout; UpdateVertexData publishes them.
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/text/TextLayout.h"

namespace engine {

class TextProperties {
public:
    virtual ~TextProperties() = default;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    std::shared_ptr<Font> font() const { return settings_.font; }
    void SetFont(std::shared_ptr<Font> font);
    std::shared_ptr<Font> boldFont() const { return settings_.boldFont; }
    void SetBoldFont(std::shared_ptr<Font> font);
    float fontSize() const { return settings_.fontSize; }
    void SetFontSize(float size);
    HorizontalAlignment horizontalAlignment() const { return settings_.horizontalAlignment; }
    VerticalAlignment verticalAlignment() const { return settings_.verticalAlignment; }
    void SetAlignment(HorizontalAlignment h, VerticalAlignment v);
    bool wrapping() const { return settings_.wrapping; }
    void SetWrapping(bool wrap);
    float lineSpacing() const { return settings_.lineSpacing; }
    void SetLineSpacing(float spacing);
    bool richText() const { return settings_.richText; }
    void SetRichText(bool rich);
    // Left, top, right, bottom, in local units.
    Vector4 margin() const { return settings_.margin; }
    void SetMargin(Vector4 margin);
    float outlineWidth() const { return settings_.outlineWidth; }
    Color outlineColor() const { return settings_.outlineColor; }
    void SetOutline(float widthEm, Color color);
    std::shared_ptr<SpriteAsset> spriteAsset() const { return settings_.spriteAsset; }
    void SetSpriteAsset(std::shared_ptr<SpriteAsset> asset);

    bool havePropertiesChanged() const { return changed_; }
    // Lays the text out now (the frame's drawing would otherwise do it).
    void ForceMeshUpdate();
    // Publishes edits made to textInfo().meshInfo; outline quads follow their glyphs.
    void UpdateVertexData();
    const TextInfo& textInfo() const { return info_; }
    TextInfo& textInfo() { return info_; }
    // Widest line without wrapping and the height at the current width, margins included.
    float preferredWidth() const;
    float preferredHeight();

protected:
    // What the owner lays out into: its rectangle (local units), its colour and its pixel size.
    virtual Rect LayoutRect() const = 0;
    virtual Color LayoutColor() const = 0;
    virtual float RasterSize() const = 0;
    // Lays out when something changed since the last layout (properties, rectangle, pixel size or
    // the atlas).
    void EnsureLayout();
    void MarkChanged() { Touch(); }
    // Called after each layout and each UpdateVertexData.
    virtual void OnMeshChanged() {}

    std::string text_;
    TextSettings settings_;
    TextInfo info_;

private:
    void Touch() {
        changed_ = true;
        widthValid_ = false;
    }
    bool changed_ = true;
    mutable bool widthValid_ = false;
    mutable float widthCache_ = 0.0f;
    Rect laidRect_;
    Color laidColor_;
    float laidRaster_ = -1.0f;
    uint64_t laidGeneration_ = 0;
};

}  // namespace engine
