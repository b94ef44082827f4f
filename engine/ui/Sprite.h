#pragma once
// Sprite: a rectangle of a bitmap, with a nine-slice border for panels that stretch. Sprites
// share their bitmap (a sheet holds many). Values in texture pixels; the border is left, bottom,
// right, top. pixelsPerUnit relates sprite pixels to canvas units (100 pixels = 100 units on a
// canvas of reference pixels-per-unit 100, so sprite sizes read as authored pixels).
#include <memory>
#include <string>

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/ui/Bitmap.h"

namespace engine {

class Sprite {
public:
    Sprite(std::shared_ptr<Bitmap> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100.0f, Vector4 border = {});
    // The whole bitmap as one sprite.
    static std::shared_ptr<Sprite> FromBitmap(std::shared_ptr<Bitmap> texture, Vector4 border = {});

    const std::shared_ptr<Bitmap>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vector4 border() const { return border_; }
    bool hasBorder() const { return border_.x > 0 || border_.y > 0 || border_.z > 0 || border_.w > 0; }
    // The sprite's rectangle in UV space (0..1 over the bitmap, origin bottom-left).
    Rect uvRect() const;
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    std::shared_ptr<Bitmap> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
    Vector4 border_;
    std::string name_;
};

}  // namespace engine
