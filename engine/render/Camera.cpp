/*
 * Works out a camera's pixel viewport, its view and projection matrices, and the conversions
 * between screen, viewport and world points. pixelRect is the base: the aspect ratio, and through
 * it the projection and the world conversions, derive from the target's current size at the time
 * of the call, and nothing is cached. Screen conversions go through viewport space on their way to
 * the world or back. Enabling registers the camera with RenderSystem, whose sorted list main() and
 * allCameras() read; BuildView packs the same values for the renderer.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderSystem.h"

namespace engine {

REGISTER_COMPONENT(Camera);

Camera* Camera::main() {
    for (Camera* c : allCameras())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    // Without a runtime or a render system the list is empty, and main() then returns nullptr.
    if (!Runtime::HasCurrent()) return {};
    RenderSystem* rs = Runtime::Current().FindService<RenderSystem>();
    return rs ? rs->SortedCameras() : std::vector<Camera*>{};
}

PixelRect Camera::pixelRect() const {
    int tw = target_ ? target_->width() : Screen::width();
    int th = target_ ? target_->height() : Screen::height();
    Rect r = rect;
    float x0 = std::clamp(r.xMin(), 0.0f, 1.0f), y0 = std::clamp(r.yMin(), 0.0f, 1.0f);
    float x1 = std::clamp(r.xMax(), 0.0f, 1.0f), y1 = std::clamp(r.yMax(), 0.0f, 1.0f);
    PixelRect p;
    p.x = static_cast<int>(std::lround(x0 * tw));
    p.y = static_cast<int>(std::lround(y0 * th));
    // Both edges are rounded and the size is their difference, so neighbouring rects share an
    // edge: on 101 pixels, 0..0.5 gives 0..51 and 0.5..1 gives 51..101. The minimum of 1 keeps
    // aspect() from dividing by zero.
    p.width = std::max(1, static_cast<int>(std::lround(x1 * tw)) - p.x);
    p.height = std::max(1, static_cast<int>(std::lround(y1 * th)) - p.y);
    return p;
}

float Camera::aspect() const {
    PixelRect p = pixelRect();
    return static_cast<float>(p.width) / static_cast<float>(p.height);
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return cameraToWorldMatrix().inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    // Keeps 0 < near < far when the fields do not: near 0 and far 0 become 0.0001 and 0.0011.
    const float n = std::max(nearClipPlane, 1e-4f);
    const float f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        const float h = orthographicSize, w = orthographicSize * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, n, f);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), n, f);
}

CameraView Camera::BuildView() const {
    CameraView v;
    v.view = worldToCameraMatrix();
    v.projection = projectionMatrix();
    v.viewProjection = v.projection * v.view;
    v.position = transform()->position();
    Quaternion q = transform()->rotation();
    v.forward = q * Vector3::forward;
    v.up = q * Vector3::up;
    v.right = q * Vector3::right;
    v.orthographic = orthographic;
    v.nearClip = nearClipPlane;
    v.farClip = farClipPlane;
    // A bare pointer: valid while the camera, or another owner, holds the texture.
    v.target = target_.get();
    v.viewport = pixelRect();
    return v;
}

// Viewport <-> camera space directly from the lens parameters rather than through an inverted
// projection: the game asks for points far away (z of hundreds of units), where the inverse
// loses digits.
Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    const float nx = vp.x * 2.0f - 1.0f, ny = vp.y * 2.0f - 1.0f;
    float halfH, halfW;
    if (orthographic) {
        halfH = orthographicSize;
        halfW = halfH * aspect();
        return cameraToWorldMatrix().MultiplyPoint3x4({nx * halfW, ny * halfH, vp.z});
    }
    // Half the view height at distance 1. With 60 degrees it is tan 30 = 0.577, so at z = 10 the
    // viewport's top edge lies 5.77 units above the centre.
    halfH = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    halfW = halfH * aspect();
    return cameraToWorldMatrix().MultiplyPoint3x4({nx * halfW * vp.z, ny * halfH * vp.z, vp.z});
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 c = worldToCameraMatrix().MultiplyPoint3x4(world);
    float halfH, halfW;
    if (orthographic) {
        halfH = orthographicSize;
        halfW = halfH * aspect();
        return {(c.x / halfW + 1.0f) * 0.5f, (c.y / halfH + 1.0f) * 0.5f, c.z};
    }
    halfH = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    halfW = halfH * aspect();
    // A point on the camera plane has no projection; keep it finite and far off-screen.
    const float z = std::fabs(c.z) < 1e-6f ? (c.z < 0 ? -1e-6f : 1e-6f) : c.z;
    // z is returned unclamped, so it stays the true depth and is negative behind the camera.
    return {(c.x / (z * halfW) + 1.0f) * 0.5f, (c.y / (z * halfH) + 1.0f) * 0.5f, c.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    PixelRect p = pixelRect();
    return {(s.x - p.x) / static_cast<float>(p.width), (s.y - p.y) / static_cast<float>(p.height), s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    PixelRect p = pixelRect();
    return {v.x * p.width + p.x, v.y * p.height + p.y, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}
Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Ray Camera::ViewportPointToRay(Vector3 vp) const {
    Vector3 nearPoint = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
    if (orthographic) return Ray(nearPoint, transform()->rotation() * Vector3::forward);
    // The near point lies on the line from the camera through vp, so the difference is the ray's
    // direction.
    return Ray(nearPoint, nearPoint - transform()->position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void Camera::OnEnable() {
    RenderSystem::Get().Register(this);
}
void Camera::OnDisable() {
    RenderSystem::Get().Unregister(this);
}

}  // namespace engine
