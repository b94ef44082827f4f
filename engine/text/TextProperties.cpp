#include "engine/text/TextProperties.h"

#include "engine/text/FontAtlas.h"

namespace engine {

void TextProperties::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    changed_ = true;
}
void TextProperties::SetFont(std::shared_ptr<Font> font) {
    settings_.font = std::move(font);
    changed_ = true;
}
void TextProperties::SetBoldFont(std::shared_ptr<Font> font) {
    settings_.boldFont = std::move(font);
    changed_ = true;
}
void TextProperties::SetFontSize(float size) {
    if (size == settings_.fontSize) return;
    settings_.fontSize = size;
    changed_ = true;
}
void TextProperties::SetAlignment(HorizontalAlignment h, VerticalAlignment v) {
    settings_.horizontalAlignment = h;
    settings_.verticalAlignment = v;
    changed_ = true;
}
void TextProperties::SetWrapping(bool wrap) {
    settings_.wrapping = wrap;
    changed_ = true;
}
void TextProperties::SetLineSpacing(float spacing) {
    settings_.lineSpacing = spacing;
    changed_ = true;
}
void TextProperties::SetRichText(bool rich) {
    settings_.richText = rich;
    changed_ = true;
}
void TextProperties::SetMargin(Vector4 margin) {
    settings_.margin = margin;
    changed_ = true;
}
void TextProperties::SetOutline(float widthEm, Color color) {
    settings_.outlineWidth = widthEm;
    settings_.outlineColor = color;
    changed_ = true;
}
void TextProperties::SetSpriteAsset(std::shared_ptr<SpriteAsset> asset) {
    settings_.spriteAsset = std::move(asset);
    changed_ = true;
}

void TextProperties::ForceMeshUpdate() {
    settings_.rect = LayoutRect();
    settings_.color = LayoutColor();
    settings_.rasterSize = RasterSize();
    TextLayout::Build(text_, settings_, info_);
    laidRect_ = settings_.rect;
    laidColor_ = settings_.color;
    laidRaster_ = settings_.rasterSize;
    laidGeneration_ = FontAtlas::Shared().generation();
    changed_ = false;
    OnMeshChanged();
}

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
    TextSettings s = settings_;
    s.color = LayoutColor();
    return TextLayout::MeasureUnwrappedWidth(text_, s) + settings_.margin.x + settings_.margin.z;
}

float TextProperties::preferredHeight() {
    EnsureLayout();
    return info_.textHeight + settings_.margin.y + settings_.margin.w;
}

}  // namespace engine
