#pragma once
// A camera: a perspective or orthographic view from its object's transform (looking down its
// +z, y up; scale ignored), rendered in order of depth (lower first) into the screen or into a
// render texture.
//
// Screen points are pixels with the origin at the bottom-left corner, y up, the same as the
// pointer's. The z of a screen or viewport point is the distance along the camera's forward axis
// (scene units). Viewport points are 0..1 over the camera's rect.
//
// Camera::main() is the first enabled camera (lowest depth, then creation order) whose object is
// tagged "MainCamera", or nullptr when there is none.
#include <memory>
#include <vector>
#include "engine/assets/FieldVisitor.h"

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderTypes.h"

namespace engine {

enum class CameraClearFlags {
    Skybox,      // the sky material of RenderSettings (the background colour when none is set)
    SolidColor,  // backgroundColor, alpha included (0 for a camera drawn over others via a texture)
    Depth,       // depth only: draws over what earlier cameras left
    Nothing,
};
KNIFE_ENUM_NAMES(CameraClearFlags, Skybox, SolidColor, Depth, Nothing);

class Camera : public ComponentT<Camera> {
public:
    template <class V>
    void Fields(V& v) {
        v("clearFlags", clearFlags);
        v("backgroundColor", backgroundColor);
        v("orthographic", orthographic);
        v("orthographicSize", orthographicSize);
        v("fieldOfView", fieldOfView);
        v("nearClipPlane", nearClipPlane);
        v("farClipPlane", farClipPlane);
        v("depth", depth);
        v("cullingMask", cullingMask);
    }

    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color(0.19f, 0.3f, 0.47f, 0.0f);
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height, scene units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    unsigned cullingMask = 0xFFFFFFFFu;  // layers drawn
    Rect rect = Rect(0, 0, 1, 1);        // normalized viewport inside the target

    static Camera* main();
    // Enabled cameras in render order.
    static std::vector<Camera*> allCameras();

    const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { target_ = std::move(texture); }

    // The target's size (the screen's without a texture) times rect.
    PixelRect pixelRect() const;
    int pixelWidth() const { return pixelRect().width; }
    int pixelHeight() const { return pixelRect().height; }
    float aspect() const;

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;
    CameraView BuildView() const;

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the point (perspective: from the camera position's frustum
    // apex outward; orthographic: parallel to forward).
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<RenderTexture> target_;
};

}  // namespace engine
