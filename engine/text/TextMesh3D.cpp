#include "engine/text/TextMesh3D.h"

namespace engine {

TextMesh3D::TextMesh3D() {
    settings_.fontSize = 1.0f;
    settings_.horizontalAlignment = HorizontalAlignment::Center;
    settings_.verticalAlignment = VerticalAlignment::Middle;
}

Rect TextMesh3D::LayoutRect() const {
    return Rect(-pivot_.x * rectSize_.x, -pivot_.y * rectSize_.y, rectSize_.x, rectSize_.y);
}

}  // namespace engine
