/*
 * Overrides the scene's two physics timing values once, at Start; on other platforms it returns
 * before touching either.
 */
#include "game/flow/TimeManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/platform/Application.h"

namespace game {

REGISTER_COMPONENT(TimeManager);

void TimeManager::Start() {
    if (Application::platform() != RuntimePlatform::Android) return;
    Time::SetFixedDeltaTime(kAndroidFixedStep);
    Time::SetMaximumDeltaTime(kAndroidMaximumFrame);
}

}  // namespace game
