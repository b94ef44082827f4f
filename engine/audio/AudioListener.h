#pragma once
// AudioListener: where the game hears from (put one on the main camera), and the global volume
// that scales every source (0 silences the game). The enabled listener's pose is handed to the
// audio system each LateUpdate.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public ComponentT<AudioListener> {
public:
    static float volume();
    static void SetVolume(float volume);

    void LateUpdate() override;
};

}  // namespace engine
