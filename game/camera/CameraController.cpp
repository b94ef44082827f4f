#include "game/camera/CameraController.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/camera/CameraProfilesManager.h"

namespace game {

REGISTER_COMPONENT(CameraController);

CameraController* CameraController::main = nullptr;

void CameraController::Awake() {
    main = this;
    EveryCameras.clear();
    for (CameraHandler* handler : GetComponentsInChildren<CameraHandler>(false))
        EveryCameras.emplace_back(handler);
    LevelCamera::SetMain(this);
}

void CameraController::OnDestroy() {
    if (main == this) main = nullptr;
    if (LevelCamera::Main() == this) LevelCamera::SetMain(nullptr);
}

std::shared_ptr<CameraProfile> CameraController::profile() const {
    for (const Ref<CameraHandler>& handler : EveryCameras)
        if (handler) return handler->profile;
    return nullptr;
}

void CameraController::SetProfile(const std::shared_ptr<CameraProfile>& newProfile) {
    ForEach([&](CameraHandler& h) { h.profile = newProfile; });
}

std::shared_ptr<CameraProfile> CameraController::currentProfileRef() const {
    for (const Ref<CameraHandler>& handler : EveryCameras)
        if (handler) return handler->currentProfileRef();
    return nullptr;
}

void CameraController::LoadProfile(const std::shared_ptr<CameraProfile>& newProfile, bool createCopy) {
    ForEach([&](CameraHandler& h) { h.LoadProfile(newProfile, createCopy); });
}
void CameraController::ResetProfile() {
    ForEach([](CameraHandler& h) { h.ResetProfile(); });
}
void CameraController::Track(const std::vector<Transform*>& targets, float smoothTime) {
    ForEach([&](CameraHandler& h) { h.Track(targets, smoothTime); });
}
void CameraController::Track(const std::vector<Transform*>& targets) {
    ForEach([&](CameraHandler& h) { h.Track(targets); });
}
void CameraController::Track(Transform* target, float smoothTime) {
    ForEach([&](CameraHandler& h) { h.Track(target, smoothTime); });
}
void CameraController::Track(Transform* target) {
    ForEach([&](CameraHandler& h) { h.Track(target); });
}
void CameraController::Track(const std::vector<Vector3>& positions, float smoothTime) {
    ForEach([&](CameraHandler& h) { h.Track(positions, smoothTime); });
}
void CameraController::Track(const std::vector<Vector3>& positions) {
    ForEach([&](CameraHandler& h) { h.Track(positions); });
}
void CameraController::Track(const Vector3& position, float smoothTime) {
    ForEach([&](CameraHandler& h) { h.Track(position, smoothTime); });
}
void CameraController::Track(const Vector3& position) {
    ForEach([&](CameraHandler& h) { h.Track(position); });
}
void CameraController::ResetTargets() {
    ForEach([](CameraHandler& h) { h.ResetTargets(); });
}
void CameraController::SetDepth(float depth, float smoothTime) {
    ForEach([&](CameraHandler& h) { h.SetDepth(depth, smoothTime); });
}
void CameraController::SetDepth(float depth) {
    ForEach([&](CameraHandler& h) { h.SetDepth(depth); });
}
void CameraController::Shake(float duration, float amplitude, float frequence, float smoothTime) {
    ForEach([&](CameraHandler& h) { h.Shake(duration, amplitude, frequence, smoothTime); });
}
void CameraController::AutoRotate(bool onY, bool onX) {
    ForEach([&](CameraHandler& h) { h.AutoRotate(onY, onX); });
}
void CameraController::AutoRotate(bool onY, bool onX, Vector2 alignFactor) {
    ForEach([&](CameraHandler& h) { h.AutoRotate(onY, onX, alignFactor); });
}
void CameraController::SetCameraDirection(const Vector3& direction) {
    ForEach([&](CameraHandler& h) { h.SetCameraDirection(direction); });
}
void CameraController::SetCameraDirection(const Vector3& direction, float speed) {
    ForEach([&](CameraHandler& h) { h.SetCameraDirection(direction, speed); });
}
void CameraController::SetCameraOrientation(const Vector3& angle) {
    ForEach([&](CameraHandler& h) { h.SetCameraOrientation(angle); });
}
void CameraController::SetCameraOrientation(const Vector3& angle, float speed) {
    ForEach([&](CameraHandler& h) { h.SetCameraOrientation(angle, speed); });
}
void CameraController::ReleaseCameraOrientation() {
    ForEach([](CameraHandler& h) { h.ReleaseCameraOrientation(); });
}
void CameraController::Reset() {
    ForEach([](CameraHandler& h) { h.Reset(); });
}

void CameraController::LoadResetingProfile() {
    if (CameraProfilesManager* profiles = CameraProfilesManager::instance)
        if (profiles->resetingProfile) LoadProfile(profiles->resetingProfile, true);
}

void CameraController::LoadMainProfile() {
    if (CameraProfilesManager* profiles = CameraProfilesManager::instance)
        CameraProfilesManager::LoadProfile(profiles->mainProfile);
}

}  // namespace game
