/*
 * Stores text settings and decides when a layout is out of date. Setters only mark the change, so
 * several in a row cost one layout, done at the next EnsureLayout. That check also compares the
 * rectangle, colour, raster size and atlas generation with those of the last layout, because they
 * can change without a setter here being called.
 */
#include "engine/text/TextProperties.h"

#include "engine/text/FontAtlas.h"

namespace engine {

void TextProperties::SetText(std::string text) {
    // Setting the same string again keeps the current layout, along with any edits made to its
    // meshes.
    if (text == text_) return;
    text_ = std::move(text);
    Touch();
}
void TextProperties::SetFont(std::shared_ptr<Font> font) {
    settings_.font = std::move(font);
    Touch();
}
void TextProperties::SetBoldFont(std::shared_ptr<Font> font) {
    settings_.boldFont = std::move(font);
    Touch();
}
void TextProperties::SetFontSize(float size) {
    if (size == settings_.fontSize) return;
    settings_.fontSize = size;
    Touch();
}
void TextProperties::SetAlignment(HorizontalAlignment h, VerticalAlignment v) {
    settings_.horizontalAlignment = h;
    settings_.verticalAlignment = v;
    Touch();
}
void TextProperties::SetWrapping(bool wrap) {
    settings_.wrapping = wrap;
    Touch();
}
void TextProperties::SetLineSpacing(float spacing) {
    settings_.lineSpacing = spacing;
    Touch();
}
void TextProperties::SetRichText(bool rich) {
    settings_.richText = rich;
    Touch();
}
void TextProperties::SetMargin(Vector4 margin) {
    settings_.margin = margin;
    Touch();
}
void TextProperties::SetOutline(float widthEm, Color color) {
    settings_.outlineWidth = widthEm;
    settings_.outlineColor = color;
    Touch();
}
void TextProperties::SetSpriteAsset(std::shared_ptr<SpriteAsset> asset) {
    settings_.spriteAsset = std::move(asset);
    Touch();
}

void TextProperties::ForceMeshUpdate() {
    settings_.rect = LayoutRect();
    settings_.color = LayoutColor();
    settings_.rasterSize = RasterSize();
    TextLayout::Build(text_, settings_, info_);
    laidRect_ = settings_.rect;
    laidColor_ = settings_.color;
    laidRaster_ = settings_.rasterSize;
    // Read after Build, which may itself grow the atlas; an earlier value would force another
    // layout at the next check.
    laidGeneration_ = FontAtlas::Shared().generation();
    changed_ = false;
    OnMeshChanged();
}

// Does not lay out again or clear changed_, so a pending property change will still replace the
// edited meshes.
void TextProperties::UpdateVertexData() {
    info_.SyncOutlines();
    OnMeshChanged();
}

void TextProperties::EnsureLayout() {
    if (changed_ || LayoutRect() != laidRect_ || LayoutColor() != laidColor_ || RasterSize() != laidRaster_ ||
        FontAtlas::Shared().generation() != laidGeneration_)
        ForceMeshUpdate();
}

float TextProperties::preferredWidth() const {
    // Layout passes ask several times a frame; the width only moves with the properties.
    if (!widthValid_) {
        // The rectangle in settings_ may be old here, which does no harm because unwrapped
        // measuring does not use it.
        widthCache_ = TextLayout::MeasureUnwrappedWidth(text_, settings_);
        widthValid_ = true;
    }
    return widthCache_ + settings_.margin.x + settings_.margin.z;
}

float TextProperties::preferredHeight() {
    // Unlike the width, the height depends on where lines wrap in the current rectangle, so it
    // needs an up-to-date layout.
    EnsureLayout();
    return info_.textHeight + settings_.margin.y + settings_.margin.w;
}

}  // namespace engine
