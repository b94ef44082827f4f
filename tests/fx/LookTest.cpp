// The look of the game's scenes on the GL renderer: ambient occlusion by facing, the sky's night
// and day looks, and the sky drawn only where no opaque surface is.
#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "render/GlScene.h"

using namespace engine;

TEST_F(GlScene, AmbientOcclusionDarkensDownwardFacesOnly) {
    Camera* cam = MakeCamera({2, -1.5f, -4}, {0, 0, 0}, Color::black);
    MakeMeshObject(Primitives::Cube(), {Flat(Color::white, "Lit")}, Vector3::zero);
    RenderSettings::SetAmbientLight(Color(0.4f, 0.4f, 0.4f, 1));
    RenderSettings::SetAmbientOcclusion(0.5f);
    Render();
    // No light: ambient only. The bottom face loses half, a side face a quarter.
    ExpectColor(PixelAt(cam, {0, -0.5f, 0}), 51, 51, 51, 3, "bottom face");
    ExpectColor(PixelAt(cam, {0, 0, -0.5f}), 77, 77, 77, 3, "side face");
    RenderSettings::SetAmbientOcclusion(0.0f);
    Render();
    ExpectColor(PixelAt(cam, {0, -0.5f, 0}), 102, 102, 102, 3, "bottom face without occlusion");
}

TEST_F(GlScene, TheSkyBlendsFromItsNightLookToItsDayLook) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1}, Color::black);
    cam->clearFlags = CameraClearFlags::Skybox;
    auto sky = Material::Create("Sky", "sky");
    sky->SetColor("_HorizonColor", Color(0.2f, 0.0f, 0.4f, 1));   // night
    sky->SetColor("_HorizonColor2", Color(1.0f, 1.0f, 1.0f, 1));  // day
    sky->SetColor(Color(0.5f, 0.8f, 1.0f, 1));                    // the day tint
    RenderSettings::SetSkybox(sky);
    for (float blend : {1.0f, 0.0f}) {
        sky->SetFloat("_Blend", blend);
        Render();
        Color32 horizon = PixelAt(cam, {0, 0, 10});
        if (blend == 1.0f)
            ExpectColor(horizon, 128, 204, 255, 3, "day: the tint itself at the horizon, as the fog");
        else
            ExpectColor(horizon, 26, 0, 102, 3, "night look under the same tint");
    }
}

TEST_F(GlScene, TheSkyIsBehindOpaqueGeometryAndUnderTransparentGeometry) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1}, Color::black);
    cam->clearFlags = CameraClearFlags::Skybox;
    auto sky = Material::Create("Sky", "sky");
    sky->SetColor("_HorizonColor2", Color::white);
    sky->SetColor("_TopColor2", Color::white);
    sky->SetFloat("_Blend", 1.0f);
    sky->SetColor(Color(0.0f, 0.0f, 1.0f, 1));  // an even blue sky
    RenderSettings::SetSkybox(sky);
    MakeMeshObject(Primitives::Quad(2, 2), {Flat(Color(1, 0, 0, 1))}, {-1.5f, 0, 10});
    MakeMeshObject(Primitives::Quad(2, 2), {Flat(Color(0, 1, 0, 0.5f), "Unlit/Transparent")}, {1.5f, 0, 10});
    Render();
    ExpectColor(PixelAt(cam, {-1.5f, 0, 10}), 255, 0, 0, 3, "opaque quad over the sky");
    ExpectColor(PixelAt(cam, {1.5f, 0, 10}), 0, 128, 128, 3, "transparent quad blended over the sky");
    ExpectColor(PixelAt(cam, {0, 3, 10}), 0, 0, 255, 3, "open sky");
}
