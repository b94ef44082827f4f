/*
 * Turns a screen point or ray into a point on a rectangle's plane. The public conversions all go
 * through RayHit, which intersects the ray with the plane through the rectangle's position; the
 * local variants then map the hit into the rectangle's own space.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace engine {

namespace {
bool RayHit(const RectTransform* rect, Vector3 origin, Vector3 direction, Vector3& hit) {
    if (!rect) return false;
    Vector3 normal = rect->rotation() * Vector3::forward;
    Vector3 point = rect->position();
    float denom = Vector3::Dot(normal, direction);
    // A ray parallel to the plane would make the division below blow up.
    if (std::fabs(denom) < 1e-6f) return false;
    // t may be negative, so a plane behind the origin still counts as hit.
    float t = Vector3::Dot(point - origin, normal) / denom;
    hit = origin + direction * t;
    return true;
}
}  // namespace

bool RectTransformUtility::RayToLocalPointInRectangle(const RectTransform* rect, Vector3 origin,
                                                      Vector3 direction, Vector2& local) {
    Vector3 hit;
    if (!RayHit(rect, origin, direction, hit)) return false;
    Vector3 l = rect->InverseTransformPoint(hit);
    local = Vector2(l.x, l.y);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              Vector2& local) {
    return RayToLocalPointInRectangle(rect, Vector3(screenPoint.x, screenPoint.y, -1000.0f), Vector3::forward,
                                      local);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              Vector3& world) {
    return RayHit(rect, Vector3(screenPoint.x, screenPoint.y, -1000.0f), Vector3::forward, world);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint) {
    Vector2 local;
    // Testing in local space lets rotated and scaled rectangles be compared with the plain rect().
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect->rect().Contains(local);
}

}  // namespace engine
