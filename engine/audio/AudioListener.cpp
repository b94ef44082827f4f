/*
 * Forwards volume and pose to the shared AudioSystem; the listener keeps no volume of its own, so
 * setting it affects every listener.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Transform.h"

namespace engine {

float AudioListener::volume() {
    return AudioSystem::Get().listenerVolume();
}
void AudioListener::SetVolume(float volume) {
    AudioSystem::Get().SetListenerVolume(volume);
}

void AudioListener::LateUpdate() {
    AudioSystem::Get().SetListenerPose(transform()->position(), transform()->rotation());
}

}  // namespace engine
