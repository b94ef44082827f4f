/*
 * Static accessors over the environment held by the current runtime's RenderSystem; nothing is
 * stored here. RenderFrame copies the lighting values when it starts, so a write made before the
 * render phase shows in that frame, while the skybox is read again for each camera that clears
 * with it.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
// Looked up on every call rather than cached, so the accessors follow a change of the current
// runtime.
RenderSystem::Environment& Env() {
    return RenderSystem::Get().environment;
}
}  // namespace

bool RenderSettings::fog() {
    return Env().lighting.fog;
}
void RenderSettings::SetFog(bool on) {
    Env().lighting.fog = on;
}
FogMode RenderSettings::fogMode() {
    return Env().lighting.fogMode;
}
void RenderSettings::SetFogMode(FogMode mode) {
    Env().lighting.fogMode = mode;
}
Color RenderSettings::fogColor() {
    return Env().lighting.fogColor;
}
void RenderSettings::SetFogColor(Color c) {
    Env().lighting.fogColor = c;
}
float RenderSettings::fogDensity() {
    return Env().lighting.fogDensity;
}
void RenderSettings::SetFogDensity(float d) {
    Env().lighting.fogDensity = d;
}
float RenderSettings::fogStartDistance() {
    return Env().lighting.fogStart;
}
void RenderSettings::SetFogStartDistance(float d) {
    Env().lighting.fogStart = d;
}
float RenderSettings::fogEndDistance() {
    return Env().lighting.fogEnd;
}
void RenderSettings::SetFogEndDistance(float d) {
    Env().lighting.fogEnd = d;
}
Color RenderSettings::ambientLight() {
    return Env().lighting.ambient;
}
void RenderSettings::SetAmbientLight(Color c) {
    Env().lighting.ambient = c;
}
float RenderSettings::ambientOcclusion() {
    return Env().lighting.ambientOcclusion;
}
// Clamped to 0..1, so 1.4 is stored as 1 and -0.2 as 0; the other setters store their argument as
// given.
void RenderSettings::SetAmbientOcclusion(float share) {
    Env().lighting.ambientOcclusion = share < 0.0f ? 0.0f : (share > 1.0f ? 1.0f : share);
}
const std::shared_ptr<Material>& RenderSettings::skybox() {
    return Env().skybox;
}
void RenderSettings::SetSkybox(std::shared_ptr<Material> m) {
    Env().skybox = std::move(m);
}

}  // namespace engine
