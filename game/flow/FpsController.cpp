/*
 * Applies one pair of vertical-sync count and target frame rate when the component awakes, chosen
 * by where the game runs.
 */
#include "game/flow/FpsController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/platform/Application.h"

namespace game {

REGISTER_COMPONENT(FpsController);

void FpsController::Awake() {
    auto apply = [](int vSyncCount, int targetFps) {
        QualitySettings::SetVSyncCount(vSyncCount);
        Application::SetTargetFrameRate(targetFps);
    };
    // Tested first, so the editor's pair wins whichever platform is reported.
    if (Application::isEditor())
        apply(vSyncCountEditor, TargetFpsEditor);
    else if (Application::platform() == RuntimePlatform::Android)
        apply(vSyncCountAndroid, TargetFpsAndroid);
    else if (Application::platform() == RuntimePlatform::IPhonePlayer)
        apply(vSyncCountIOS, TargetFpsIOS);
}

}  // namespace game
