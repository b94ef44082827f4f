/*
 * Starts and stops a group of particle systems as one, with isPlaying as the shared guard that
 * turns repeated calls into no-ops.
 */
#include "game/carving/WoodChipsFX.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/config/RemoteConfigLoader.h"

namespace game {

REGISTER_COMPONENT(WoodChipsFX);

void WoodChipsFX::Awake() {
    // Forced, because isPlaying starts out false and a plain Stop would return before reaching the
    // systems.
    Stop(true);
}

void WoodChipsFX::Start() {
    for (const Ref<ParticleSystem>& system : particleSystems)
        if (ParticleSystem* p = system.get()) {
            p->main.startColor = MinMaxGradient(colors);
            // Set after the gradient, since the assignment above replaces the whole startColor,
            // mode included.
            p->main.startColor.mode = MinMaxGradientMode::RandomColor;
        }
}

void WoodChipsFX::Play(bool forcePlay) {
    // Tested before forcePlay, so forcing cannot get past the remote switch.
    if (!RemoteConfigLoader::VisualConfig.WoodChipsFx) return;
    if (isPlaying && !forcePlay) return;
    isPlaying = true;
    for (const Ref<ParticleSystem>& system : particleSystems)
        if (ParticleSystem* p = system.get()) p->Play();
}

void WoodChipsFX::Stop(bool forceStop) {
    if (!isPlaying && !forceStop) return;
    isPlaying = false;
    for (const Ref<ParticleSystem>& system : particleSystems)
        if (ParticleSystem* p = system.get()) p->Stop();
}

}  // namespace game
