#pragma once
// The scene's environment: fog, ambient light and the sky material. Read and written by game
// code at any time (colour tweens write them every frame); used by the next frame drawn. State
// lives in the current runtime's RenderSystem.
//
// Fog is off until enabled. Exponential fog keeps exp(-density * d) of a surface's colour at
// distance d from the camera, ExponentialSquared exp(-(density * d)^2), Linear fades from
// fogStartDistance to fogEndDistance.
#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class RenderSettings {
public:
    static bool fog();
    static void SetFog(bool on);
    static FogMode fogMode();
    static void SetFogMode(FogMode mode);
    static Color fogColor();
    static void SetFogColor(Color c);
    static float fogDensity();
    static void SetFogDensity(float density);
    static float fogStartDistance();
    static void SetFogStartDistance(float d);
    static float fogEndDistance();
    static void SetFogEndDistance(float d);
    static Color ambientLight();
    static void SetAmbientLight(Color c);
    // Hemisphere shading of the ambient light, 0..1: faces turned to the sky get all of it, faces
    // turned to the ground lose this share (0, the default: ambient light is the same from every
    // side). A cheap stand-in for ambient occlusion under rails, trunks and props.
    static float ambientOcclusion();
    static void SetAmbientOcclusion(float share);
    // Drawn by cameras clearing with the sky; nullptr: they clear with their background colour.
    static const std::shared_ptr<Material>& skybox();
    static void SetSkybox(std::shared_ptr<Material> material);
};

}  // namespace engine
