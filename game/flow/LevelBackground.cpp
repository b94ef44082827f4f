/*
 * Keeps the current background in one file-local Ref, which the static accessors read and replace.
 */
#include "game/flow/LevelBackground.h"

namespace game {

namespace {
Ref<LevelBackground> g_background;
}

LevelBackground* LevelBackground::Instance() {
    return g_background.get();
}
void LevelBackground::SetInstance(LevelBackground* background) {
    g_background.Reset(background);
}

}  // namespace game
