/*
 * Keeps the current camera rig in one file-local Ref behind static accessors.
 */
#include "game/flow/LevelCamera.h"

namespace game {

namespace {
Ref<LevelCamera> g_camera;
}  // namespace

LevelCamera* LevelCamera::Main() {
    return g_camera.get();
}
void LevelCamera::SetMain(LevelCamera* camera) {
    g_camera.Reset(camera);
}

}  // namespace game
