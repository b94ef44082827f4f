#pragma once
// SpriteFactory: sprites drawn in code at load time (panels, badges, icons), so the interface
// needs no image files. Shapes are white with antialiased edges in the alpha channel, for an
// Image colour to tint. Sizes in pixels. Each call makes a new bitmap; keep the sprite and share
// it rather than drawing the same shape twice.
#include <functional>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class IconShape { Check, Cross, Plus, Play, Star, ArrowUp, Coin };

struct SpriteFactory {
    // A rounded rectangle with a nine-slice border of the corner radius, for Sliced images.
    static std::shared_ptr<Sprite> RoundedRect(int width, int height, float radius);
    static std::shared_ptr<Sprite> Circle(int diameter);
    static std::shared_ptr<Sprite> Ring(int diameter, float thickness);
    static std::shared_ptr<Sprite> Icon(IconShape shape, int size);
    // Any shape from a signed distance in pixels (negative inside), sampled at pixel centres;
    // the edge is one pixel wide.
    static std::shared_ptr<Sprite> FromDistance(int width, int height,
                                                const std::function<float(Vector2)>& distance,
                                                Vector4 border = {});
};

}  // namespace engine
