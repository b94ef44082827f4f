#include "engine/ui/Sprite.h"

#include <algorithm>

namespace engine {

// A null bitmap becomes the white one and a pixelsPerUnit of zero or less becomes 100, so the
// accessors need no checks for either.
Sprite::Sprite(std::shared_ptr<Bitmap> texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border)
    : texture_(texture ? std::move(texture) : Bitmap::White()),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f),
      border_(border) {
    if (texture_) name_ = texture_->name();
}

std::shared_ptr<Sprite> Sprite::FromBitmap(std::shared_ptr<Bitmap> texture, Vector4 border) {
    // The fallback is needed here too, because the size is read before the constructor runs.
    if (!texture) texture = Bitmap::White();
    Rect r(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return std::make_shared<Sprite>(std::move(texture), r, Vector2(0.5f, 0.5f), 100.0f, border);
}

Rect Sprite::uvRect() const {
    // At least 1, so an empty bitmap does not divide by zero.
    float w = static_cast<float>(std::max(texture_->width(), 1));
    float h = static_cast<float>(std::max(texture_->height(), 1));
    return Rect(rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h);
}

}  // namespace engine
