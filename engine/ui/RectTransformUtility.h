#pragma once
// Conversions between screen points and rectangles. For an overlay canvas world space is
// screen space (pixels, origin bottom-left, y up), so a screen point is the ray through
// (x, y) along +z; the hit on the rectangle's plane gives the local point. Rectangles turned
// edge-on to the screen report no hit.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"

namespace engine {

struct RectTransformUtility {
    // Local point in rect's space (units of its rect(), pivot at the origin). False (and local
    // left unchanged) when the rectangle is edge-on or rect is null.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   Vector2& local);
    // The same for a ray (origin, direction) in world space, for canvases seen by a camera.
    static bool RayToLocalPointInRectangle(const RectTransform* rect, Vector3 origin, Vector3 direction,
                                           Vector2& local);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   Vector3& world);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint);
    // World position of an element in an overlay canvas, as a screen point.
    static Vector2 WorldToScreenPoint(Vector3 world) { return {world.x, world.y}; }
};

}  // namespace engine
