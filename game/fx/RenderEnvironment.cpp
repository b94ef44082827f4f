/*
 * Copies the authored fog and ambient values into the global render settings once, in Awake; later
 * changes to these fields are not passed on from here, and nightAmbientLight is not applied.
 */
#include "game/fx/RenderEnvironment.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/RenderSettings.h"

namespace game {

REGISTER_COMPONENT(RenderEnvironment);

RenderEnvironment* RenderEnvironment::instance = nullptr;

void RenderEnvironment::Awake() {
    instance = this;
    RenderSettings::SetFog(fog);
    RenderSettings::SetFogMode(fogMode);
    RenderSettings::SetFogColor(fogColor);
    RenderSettings::SetFogDensity(fogDensity);
    RenderSettings::SetFogStartDistance(fogStartDistance);
    RenderSettings::SetFogEndDistance(fogEndDistance);
    RenderSettings::SetAmbientLight(ambientLight);
    RenderSettings::SetAmbientOcclusion(ambientOcclusion);
}

void RenderEnvironment::OnDestroy() {
    // Clears the pointer only if no other instance has registered since.
    if (instance == this) instance = nullptr;
}

}  // namespace game
