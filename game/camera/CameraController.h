#pragma once
// CameraController: the root of the camera rig and the one entry point for the rest of the game.
// Every command is forwarded, with the same arguments and in array order, to every CameraHandler
// found on this object and its active descendants when the controller was created, so all cameras
// of the rig (the main camera, the close-range one) move together. Handlers added later are not
// controlled.
//
// It is also the camera the level reset talks to (LevelCamera): aim at a point while a section
// flies in with the resetting profile, then the main profile on the knife's centre of mass.
//
// Frame phases: commands from any phase take effect at the handlers' next framing pass (after all
// updates). The rig's root stays at the origin without rotation or scale: handlers write local
// poses from world positions.
#include <memory>
#include <vector>

#include "game/camera/CameraHandler.h"
#include "game/camera/CameraProfile.h"
#include "game/flow/LevelCamera.h"
#include "game/util/GameCommon.h"

namespace game {

class CameraController : public ComponentT<CameraController>, public LevelCamera {
public:
    // The rig of the scene: set when created, cleared when that rig is destroyed (a scene unload),
    // so callers test it like every other single instance.
    static CameraController* main;

    std::vector<Ref<CameraHandler>> EveryCameras;

    // The first handler's working profile (nullptr without handlers). Setting assigns the given
    // profile itself, uncopied, as every handler's working profile; currentProfileRef stays.
    std::shared_ptr<CameraProfile> profile() const;
    void SetProfile(const std::shared_ptr<CameraProfile>& newProfile);
    // The first handler's currentProfileRef.
    std::shared_ptr<CameraProfile> currentProfileRef() const;

    void LoadProfile(const std::shared_ptr<CameraProfile>& newProfile, bool createCopy = true);
    void ResetProfile();
    void Track(const std::vector<Transform*>& targets, float smoothTime);
    void Track(const std::vector<Transform*>& targets);
    void Track(Transform* target, float smoothTime);
    void Track(Transform* target) override;
    void Track(const std::vector<Vector3>& positions, float smoothTime);
    void Track(const std::vector<Vector3>& positions);
    void Track(const Vector3& position, float smoothTime);
    void Track(const Vector3& position) override;
    void ResetTargets();
    void SetDepth(float depth, float smoothTime);
    void SetDepth(float depth);
    void Shake(float duration = 0.1f, float amplitude = 0.3f, float frequence = 60.0f,
               float smoothTime = 0.025f);
    void AutoRotate(bool onY = true, bool onX = true);
    void AutoRotate(bool onY, bool onX, Vector2 alignFactor);
    void SetCameraDirection(const Vector3& direction);
    void SetCameraDirection(const Vector3& direction, float speed);
    void SetCameraOrientation(const Vector3& angle);
    void SetCameraOrientation(const Vector3& angle, float speed);
    void ReleaseCameraOrientation();
    void Reset();

    // LevelCamera: the profiles manager's resetting profile as a copy, and its main profile.
    void LoadResetingProfile() override;
    void LoadMainProfile() override;

    void Awake() override;
    void OnDestroy() override;

private:
    template <class F>
    void ForEach(F&& f) {
        for (const Ref<CameraHandler>& handler : EveryCameras)
            if (handler) f(*handler);
    }
};

}  // namespace game
