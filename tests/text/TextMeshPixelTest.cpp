// World text on screen: the glyph quads reach the renderer facing a camera that looks down +z.
#include "engine/text/TextMesh3D.h"
#include "render/GlScene.h"

using namespace engine;

TEST_F(GlScene, WorldTextFacesTheCameraLookingDownZ) {
    Camera* cam = MakeCamera({0, 0, -4}, {0, 0, 0}, Color::black);
    auto* text = GameObject::Create("label")->AddComponent<TextMesh3D>();
    text->SetText("<b>H</b>");
    text->SetFontSize(3);
    text->SetColor(Color(1, 0.5f, 0, 1));
    Render();
    // The left stem of the H, left of the centre, and the gap above its bar.
    ExpectColor(PixelAt(cam, {-0.8f, 0.3f, 0}), 255, 128, 0, 3, "stem");
    ExpectColor(PixelAt(cam, {0, 0.9f, 0}), 0, 0, 0, 3, "gap above the bar");
}
