/*
 * Routes profile loads to the main camera controller and publishes the newest manager through
 * instance.
 */
#include "game/camera/CameraProfilesManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/camera/CameraController.h"

namespace game {

REGISTER_COMPONENT(CameraProfilesManager);

CameraProfilesManager* CameraProfilesManager::instance = nullptr;

void CameraProfilesManager::Awake() {
    instance = this;
}

void CameraProfilesManager::OnDestroy() {
    // Leaves the pointer alone when a later manager has already taken it over.
    if (instance == this) instance = nullptr;
}

void CameraProfilesManager::LoadProfile(const std::shared_ptr<CameraProfile>& profile) {
    if (CameraController::main) CameraController::main->LoadProfile(profile, true);
}

}  // namespace game
