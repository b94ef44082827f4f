/*
 * Keeps the main knife's registration in one file-local reference that SetMain overwrites.
 */
#include "game/flow/LevelKnife.h"

namespace game {

namespace {
Ref<LevelKnife> g_main;
}

LevelKnife* LevelKnife::Main() {
    return g_main.get();
}

void LevelKnife::SetMain(LevelKnife* knife) {
    g_main.Reset(knife);
}

}  // namespace game
