/*
 * Offers small actions, registered by name, that forward to the camera, the controls, the knife or
 * the publisher layer. Targets are looked up at the moment of the call, and an action whose target
 * is absent does nothing. The drag pair is the exception to this plain forwarding:
 * ChangeDrawKnifeDrag stores a value that ResetDrawKnifeDrag later needs.
 */
#include "game/config/Tools.h"

#include "engine/assets/ActionRegistry.h"
#include "engine/assets/ComponentRegistry.h"
#include "game/camera/CameraController.h"
#include "game/economy/FeverV2.h"
#include "game/flow/Controler.h"
#include "game/flow/LevelManager.h"
#include "game/knife/DrawKnifePhysics.h"
#include "game/publisher/Zephrin.h"

namespace game {

REGISTER_COMPONENT(Tools);
// The strings are the registered names, spelling included, so renaming a method does not rename
// its action.
REGISTER_ACTION(Tools, "LoadCameraProfile", &Tools::LoadCameraProfile);
REGISTER_ACTION(Tools, "ResetCamerProfile", &Tools::ResetCamerProfile);
REGISTER_ACTION(Tools, "SetCameraDepth", &Tools::SetCameraDepth);
REGISTER_ACTION(Tools, "LockControls", &Tools::LockControls);
REGISTER_ACTION(Tools, "UnLockControls", &Tools::UnLockControls);
REGISTER_ACTION(Tools, "StopFever", &Tools::StopFever);
REGISTER_ACTION(Tools, "TamsorOnGameStarted", &Tools::TamsorOnGameStarted);
REGISTER_ACTION(Tools, "ResetDrawKnifeSize", &Tools::ResetDrawKnifeSize);
REGISTER_ACTION(Tools, "RequestDigging", &Tools::RequestDigging);
REGISTER_ACTION(Tools, "ChangeDrawKnifeDrag", &Tools::ChangeDrawKnifeDrag);
REGISTER_ACTION(Tools, "ResetDrawKnifeDrag", &Tools::ResetDrawKnifeDrag);

// Static, so all Tools components share one stored drag.
float Tools::dragMemory = 0.0f;
// Kept apart from the value because 0 is a drag that may really have been stored.
bool Tools::dragMemorySet = false;

void Tools::LoadCameraProfile(const std::shared_ptr<CameraProfile>& newProfile) {
    if (CameraController::main && newProfile) CameraController::main->LoadProfile(newProfile, true);
}

void Tools::ResetCamerProfile() {
    if (CameraController::main) CameraController::main->ResetProfile();
}

void Tools::SetCameraDepth(float depth) {
    if (CameraController::main) CameraController::main->SetDepth(depth);
}

void Tools::LockControls(float duration) {
    Controler* controls = Controler::instance;
    if (!controls) return;
    controls->GrowDrawKnife();
    controls->LockControls(duration);
}

void Tools::UnLockControls() {
    if (Controler::instance) Controler::instance->UnlockControls(Mathf::Infinity);
}

void Tools::StopFever() {
    DrawKnifePhysics* knife = DrawKnifePhysics::main();
    // The fever is searched for from the main knife, so without a knife there is nothing to stop.
    if (!knife) return;
    if (FeverV2* fever = knife->GetComponentInChildren<FeverV2>(true)) fever->StopFever();
}

void Tools::TamsorOnGameStarted() {
    // Without a level manager the game start is still reported, as level "0".
    const int level = LevelManager::instance ? LevelManager::instance->levelNumber() : 0;
    Zephrin::OnGameStarted(std::to_string(level));
    Zephrin::ShowBanner();
}

void Tools::ResetDrawKnifeSize() {
    // Resetting the size means calling Grow, the knife's own method.
    if (DrawKnifePhysics* knife = DrawKnifePhysics::main()) knife->Grow();
}

void Tools::RequestDigging(bool) {}

void Tools::ChangeDrawKnifeDrag(float drag) {
    DrawKnifePhysics* knife = DrawKnifePhysics::main();
    Rigidbody* body = knife ? knife->rb.get() : nullptr;
    if (!body) return;
    // Only the first change stores the drag, so that changes in a row do not overwrite it.
    // Starting from 0.5, a change to 2 and then to 4 still leaves 0.5 for the reset.
    if (!dragMemorySet) {
        dragMemory = body->drag();
        dragMemorySet = true;
    }
    body->SetDrag(drag);
}

void Tools::ResetDrawKnifeDrag() {
    DrawKnifePhysics* knife = DrawKnifePhysics::main();
    Rigidbody* body = knife ? knife->rb.get() : nullptr;
    // Does nothing before the first change. The stored value is not cleared here, so later changes
    // and resets go on using that first reading.
    if (body && dragMemorySet) body->SetDrag(dragMemory);
}

}  // namespace game
