/*
 * Turns elapsed time into steps and, on each step, lights the next lamp and schedules its
 * switch-off.
 */
#include "game/fx/ArrowLightsController.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/util/MyLib.h"

namespace game {

REGISTER_COMPONENT(ArrowLightsController);

void ArrowLightsController::Update() {
    timer += speed * Time::deltaTime();
    if (timer <= 1.0f || lights.empty()) return;
    // Carries the excess over: 1.05 leaves 0.05.
    timer -= 1.0f;
    id = MyLib::LoopIndex(id + 1, static_cast<int>(lights.size()));
    if (ArrowLight* light = lights[id].get()) {
        light->TurnOn(0.0f);
        light->TurnOff(duration);
    }
}

}  // namespace game
