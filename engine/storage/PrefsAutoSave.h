#pragma once
// Flushes the saves when the application is sent to the background (OnApplicationPause(true),
// sent by the platform layer through Runtime::SendApplicationPause) and when it quits. The app
// installs one at start-up; it lives on a kept object across scene loads.
#include "engine/core/Component.h"

namespace engine {

class PrefsAutoSave : public ComponentT<PrefsAutoSave> {
public:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // Adds one, on a kept object named "PrefsAutoSave", to the current runtime unless it has one.
    static PrefsAutoSave* Install();
};

}  // namespace engine
