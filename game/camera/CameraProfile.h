#pragma once
// CameraProfile: every framing parameter of a camera handler (orientation, depth, field of view,
// angle limits, offsets, smoothing times, clip planes) as an authored data asset under camera/.
//
//   {"kind": "data", "type": "CameraProfile", "targetOrientation": [22, -30, 0], "depth": 16}
//
// Handlers work on a private copy (CameraHandler::LoadProfile with createCopy), so commands such
// as SetDepth never change the authored asset. Angles in degrees unless stated, distances in scene
// units, times in seconds.
#include "engine/assets/DataAsset.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace game {

class CameraProfile : public engine::DataAssetT<CameraProfile> {
public:
    // How fieldOfView is measured.
    enum class FovOrientation : int {
        VERTICAL = 0,
        HORIZONTAL = 1,  // converted to a vertical angle with the camera's aspect ratio
    };

    template <class V>
    void Fields(V& v) {
        v("targetOrientation", targetOrientation);
        v("align", align);
        v("speedToOrientation", speedToOrientation);
        v("AccToOrientation", AccToOrientation);
        v("predictFactor", predictFactor);
        v("depth", depth);
        v("sizeFactorDepth", sizeFactorDepth);
        v("axis", axis);
        v("fieldOfView", fieldOfView);
        v("targetsSizeFactor", targetsSizeFactor);
        v("minVerticalFOV", minVerticalFOV);
        v("maxVerticalFOV", maxVerticalFOV);
        v("minHorizontalFOV", minHorizontalFOV);
        v("maxHorizontalFOV", maxHorizontalFOV);
        v("autoRotationX", autoRotationX);
        v("autoRotationY", autoRotationY);
        v("alignFactor", alignFactor);
        v("minAngleX", minAngleX);
        v("maxAngleX", maxAngleX);
        v("minAngleY", minAngleY);
        v("maxAngleY", maxAngleY);
        v("minAngleZ", minAngleZ);
        v("maxAngleZ", maxAngleZ);
        v("positionOffset", positionOffset);
        v("selfPositionOffset", selfPositionOffset);
        v("orientationOffset", orientationOffset);
        v("smoothTimeTarget", smoothTimeTarget);
        v("smoothTimePredict", smoothTimePredict);
        v("smoothTimeDepth", smoothTimeDepth);
        v("smoothTimeFOV", smoothTimeFOV);
        v("smoothTimeOffsetPosition", smoothTimeOffsetPosition);
        v("smoothTimeOffsetOrientation", smoothTimeOffsetOrientation);
        v("near", near);
        v("far", far);
    }

    // Look angles (pitch x, yaw y, roll z) steered toward when align is set; also the centre of
    // the allowed angle arcs.
    engine::Vector3 targetOrientation{30.0f, -45.0f, 0.0f};
    bool align = true;
    // Steering limits, radians per second and radians per second squared (0 speed stops it).
    float speedToOrientation = 10.0f;
    float AccToOrientation = 2.0f;
    // Seconds of look-ahead per axis: the tracked centre's velocity times this.
    engine::Vector3 predictFactor{0.0f, 0.0f, 0.0f};
    // Distance from the framing point back to the camera, plus sizeFactorDepth per unit of the
    // tracked set's extent (the diagonal of its bounding box).
    float depth = 50.0f;
    float sizeFactorDepth = 1.0f;
    FovOrientation axis = FovOrientation::VERTICAL;
    // Degrees; the orthographic size for an orthographic camera.
    float fieldOfView = 60.0f;
    // Orthographic cameras only: percent of size added per unit of the tracked set's extent.
    float targetsSizeFactor = 1.0f;
    float minVerticalFOV = 0.0f;
    float maxVerticalFOV = 179.0f;
    // Limits given as horizontal angles, converted to vertical ones.
    float minHorizontalFOV = 0.0f;
    float maxHorizontalFOV = 179.0f;
    // The pitch / yaw turn to look at the framing point.
    bool autoRotationX = false;
    bool autoRotationY = false;
    // x: pitch, y: yaw; share (0..1) of the look-at turn applied per frame; 0 or less disables.
    engine::Vector2 alignFactor{1.0f, 1.0f};
    // Allowed arcs, relative to targetOrientation; equal ends allow every angle.
    float minAngleX = 0.0f;
    float maxAngleX = 0.0f;
    float minAngleY = 0.0f;
    float maxAngleY = 0.0f;
    float minAngleZ = 0.0f;
    float maxAngleZ = 0.0f;
    // Added to the camera position in the rig's space, and in the camera's own view frame.
    engine::Vector3 positionOffset{0.0f, 0.0f, 0.0f};
    engine::Vector3 selfPositionOffset{0.0f, 0.0f, 0.0f};
    // Added on top of the look angles; does not move the camera.
    engine::Vector3 orientationOffset{0.0f, 0.0f, 0.0f};
    float smoothTimeTarget = 0.5f;
    float smoothTimePredict = 0.5f;
    float smoothTimeDepth = 0.5f;
    float smoothTimeFOV = 0.5f;
    float smoothTimeOffsetPosition = 0.5f;
    float smoothTimeOffsetOrientation = 0.5f;
    // Clip planes of the main cameras; near is also the far plane of the close camera.
    float near = 6.0f;
    float far = 1000.0f;

    CameraProfile() = default;
    // A new profile with the defaults above, then every field of profileToCopy (Init).
    CameraProfile(const CameraProfile& profileToCopy);
    CameraProfile& operator=(const CameraProfile&) = delete;
    // Copies every field above from profileToCopy (not the name).
    void Init(const CameraProfile& profileToCopy);
};

KNIFE_ENUM_NAMES(CameraProfile::FovOrientation, VERTICAL, HORIZONTAL);

}  // namespace game
