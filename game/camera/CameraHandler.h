#pragma once
// CameraHandler: drives the engine camera on its own object from a working CameraProfile and a
// tracked set (transforms in `targets`, fixed world points in `positions`).
//
// Commands (LoadProfile, Track, SetDepth, Shake, ...) only change the working profile, the tracked
// set or the shake parameters; they take effect at the next framing pass. The framing pass runs
// every frame after all updates (LateUpdate, late in the phase through kExecutionOrder so the
// knife, spirals and rails have moved first) and places the camera as a sum of separately
// smoothed parts: the centre of the tracked set, a look-ahead along its velocity, a pull-back
// along the view direction that grows with the set's extent, the profile's offsets and a shake.
// The look angles turn toward the framing point by a per-axis share that fades at the edges of
// the allowed arcs, and are steered toward the profile's targetOrientation with bounded angular
// acceleration and speed. Every part carries its own state, so a profile switch, a new target or
// a reset never makes the camera jump.
//
// Owns: its working profile (normally a private copy of an authored profile). Refers to: the
// tracked transforms (a destroyed one is skipped) and the camera on its object.
//
// Units: scene units, degrees (the steering speed and acceleration in radians per second and per
// second squared), seconds of scaled game time. The tracked positions are world positions and the
// pose is written as a local pose: the rig's root is expected at the origin without rotation or
// scale.
#include <memory>
#include <vector>

#include "game/camera/CameraProfile.h"
#include "game/util/GameCommon.h"

namespace engine {
class Camera;
}

namespace game {

class CameraHandler : public ComponentT<CameraHandler> {
public:
    // After the gameplay LateUpdates (0), before the line-mesh rebuilds (1000), which do not move
    // anything the camera frames.
    static constexpr int kExecutionOrder = 900;

    template <class V>
    void Fields(V& v) {
        v("profile", profile);
        v("targets", targets);
        v("positions", positions);
    }

    // ---- Authored ----
    // The working profile; the authored value is the start profile (kept as firstProfile).
    std::shared_ptr<CameraProfile> profile;
    std::vector<Ref<Transform>> targets;
    std::vector<Vector3> positions;

    // ---- Working state ----
    Ref<Camera> controlledCamera;
    std::shared_ptr<CameraProfile> firstProfile;
    float timerVibrations = 0.0f;      // remaining shake time, seconds
    float amplitudeVibrations = 0.0f;  // scene units
    float frequenceVibrations = 0.0f;  // new offsets per second
    float smoothTimeVibrations = 0.0f;

    // Framing state, in the order the framing pass fills it.
    Vector3 posTargets;
    Vector3 posPredictMove;
    Vector3 posDepth;
    Vector3 posOffset;
    Vector3 posVibration;
    Vector3 eulerAngleLookAt;
    Vector3 eulerAngleOffset;
    Vector3 smoothPosTargets;
    Vector3 smoothPosPredictMove;
    Vector3 smoothPosOffset;
    Vector3 smoothEulerAngleOffset;
    Vector3 smoothPosVibration;
    Vector3 velocitySmoothPosTargets;
    Vector3 velocitySmoothPosPredictMove;
    Vector3 velocitySmoothPosOffset;
    Vector3 velocitySmoothVibrations;
    float velocitySmoothEulerAngleOffset_X = 0.0f;
    float velocitySmoothEulerAngleOffset_Y = 0.0f;
    float velocitySmoothEulerAngleOffset_Z = 0.0f;
    float smoothDepth = 0.0f;
    float velocitySmoothDepth = 0.0f;
    float smoothFOV = 0.0f;
    float velocitySmoothOrthographicSize = 0.0f;
    Vector3 minTargetsPosition;
    Vector3 maxTargetsPosition;
    Vector3 posTargetsPrevious;
    Vector3 lookPoint;
    Vector3 lookPointPrevious;
    float timerFrequencyVibrations = 0.0f;
    std::vector<Ref<Transform>> previousTargets;
    std::vector<Vector3> previousPositions;
    Vector3 initPosition;
    Vector3 initEulerAngle;
    Vector3 lastKnownPosition;
    Vector3 orientationSpeed;  // steering angular velocity, radians per second per axis

    // The asset loaded last (not the working copy).
    const std::shared_ptr<CameraProfile>& currentProfileRef() const { return _currentProfileRef; }

    // ---- Commands ----
    // With createCopy the working profile becomes a private copy named "<name>_copy"; without, the
    // asset itself (later commands then change it). The clip planes follow; no framing state is
    // reset. A missing profile is reported and ignored.
    void LoadProfile(const std::shared_ptr<CameraProfile>& newProfile, bool createCopy = true);
    // A fresh copy of the start profile; nothing without one.
    void ResetProfile();
    void Track(const std::vector<Transform*>& newTargets, float smoothTime);
    void Track(const std::vector<Transform*>& newTargets);
    void Track(Transform* target, float smoothTime);
    void Track(Transform* target);
    void Track(const std::vector<Vector3>& newPositions, float smoothTime);
    void Track(const std::vector<Vector3>& newPositions);
    void Track(const Vector3& position, float smoothTime);
    void Track(const Vector3& position);
    // Empties the tracked set: the camera holds its last framing point.
    void ResetTargets();
    void SetDepth(float depth, float smoothTime);
    void SetDepth(float depth);
    // A new shake replaces a running one.
    void Shake(float duration = 0.1f, float amplitude = 0.3f, float frequence = 60.0f,
               float smoothTime = 0.025f);
    void AutoRotate(bool onY = true, bool onX = true);
    void AutoRotate(bool onY, bool onX, Vector2 alignFactor);
    // Steers toward the angles of a rotation looking along `direction`, with the parent's up.
    void SetCameraDirection(const Vector3& direction);
    void SetCameraDirection(const Vector3& direction, float speed);
    void SetCameraOrientation(const Vector3& angle);
    void SetCameraOrientation(const Vector3& angle, float speed);
    // Stops the steering until a profile is loaded or a speed is set.
    void ReleaseCameraOrientation();
    // Back to the creation pose and the start profile, with the framing state seeded so that the
    // next framing pass continues from that pose without a jump.
    void Reset();

    // ---- Angle arithmetic (degrees) ----
    // v wrapped into [0, 360].
    static float Wrap(float v);
    // The signed shortest turn from a to b, in (-180, 180].
    static float Turn(float a, float b);
    static float NormalizeAngle360(float angle);
    // Limits angle to the arc from min to max (increasing angles, wrapping through 0); an arc
    // whose ends coincide holds every angle. Outside, the nearer end (ties to max), re-expressed
    // in (-180, 180] when angle is negative.
    static float ClampAngle(float angle, float min, float max);

    // ---- Framing steps, public for the tests ----
    static bool CheckMatch(const std::vector<Ref<Transform>>& l1, const std::vector<Ref<Transform>>& l2);
    static bool CheckMatch(const std::vector<Vector3>& l1, const std::vector<Vector3>& l2);
    // Bounding box of the live tracked set into min/maxTargetsPosition; lastKnownPosition becomes
    // its centre (unchanged when nothing live is tracked).
    void GetPossitionsMinMaxOfTarget(const std::vector<Ref<Transform>>& trackedTargets,
                                     const std::vector<Vector3>& trackedPositions);
    // The align factor faded toward the ends of the arcs, in the direction in which the framing
    // point moves on screen (w: its world velocity).
    Vector2 GetAlignFactor(Vector2 factor, Vector2 current, Vector3 w, Vector2 arcStart,
                           Vector2 arcEnd) const;
    // Look angles turned by the share a toward the point; an axis that is frozen, has a share of 0
    // or less, or has no direction to look along (eye on the point) keeps its current angle.
    static Vector3 GetEulerAngleLookAt(Vector3 current, Vector3 eye, Vector3 point, bool xFrozen,
                                       bool yFrozen, Vector2 a);
    // Steering rate in radians per second toward target; updates speed (bounded acceleration
    // AccToOrientation, bounded speed speedToOrientation).
    Vector3 GetSpeedToOrientation(Vector3 current, Vector3 target, Vector3& speed, float dt) const;
    Vector3 GetPosOffset(Vector3 offset, Vector3 selfOffset, Vector3 forward) const;
    Vector3 GetPosDepth(Vector3 forward, float depth, Vector3 min, Vector3 max, float sizeFactor, float dt);
    float GetFOV() const;
    float GetVerticalFOV(float horizontal) const;
    Vector3 GetPosVibrations(Vector3 current, float frequency, float amplitude, float dt);

    void Awake() override;
    void LateUpdate() override;

protected:
    // After every LoadProfile: the main cameras render from the profile's near to its far.
    virtual void ApplyClipPlanes();
    // The framing pass with an explicit time step.
    void Frame(float dt);

private:
    float Aspect() const;

    std::shared_ptr<CameraProfile> _currentProfileRef;
};

}  // namespace game
