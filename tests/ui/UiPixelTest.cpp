// The interface on screen: canvases drawn over the cameras by the GL renderer, with bitmaps the
// right way up, masks clipping and text from the glyph atlas.
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "render/GlScene.h"

using namespace engine;

namespace {
RectTransform* Box(const char* name, Transform* parent, Vector2 min, Vector2 size) {
    auto* rt = static_cast<RectTransform*>(RectTransform::CreateObject(name, parent)->transform());
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(min);
    return rt;
}
}  // namespace

TEST_F(GlScene, InterfaceDrawsOverTheCameras) {
    MakeCamera({0, 0, -5}, {0, 0, 0}, Color(0, 0, 1, 1));
    GameObject* root = RectTransform::CreateObject("Canvas");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;

    Box("red", root->transform(), {0, 0}, {32, 32})
        ->gameObject()
        ->AddComponent<Image>()
        ->SetColor(Color::red);

    // Top half green, bottom half yellow: the bitmap's first row is its bottom.
    auto bitmap = std::make_shared<Bitmap>(2, 2, Color32(255, 255, 0, 255));
    bitmap->SetPixel(0, 1, Color32(0, 255, 0, 255));
    bitmap->SetPixel(1, 1, Color32(0, 255, 0, 255));
    Box("raw", root->transform(), {32, 0}, {32, 32})->gameObject()->AddComponent<RawImage>()->bitmap = bitmap;

    // A white image half outside its mask.
    RectTransform* mask = Box("mask", root->transform(), {0, 44}, {32, 20});
    mask->gameObject()->AddComponent<RectMask2D>();
    Box("masked", mask, {0, -10}, {32, 30})->gameObject()->AddComponent<Image>();

    auto* text = Box("text", root->transform(), {32, 32}, {32, 32})->gameObject()->AddComponent<Text>();
    text->SetText("W");
    text->SetFontSize(30);
    text->SetAlignment(HorizontalAlignment::Center, VerticalAlignment::Middle);

    Render();
    ExpectColor(Pixel(10, 10), 255, 0, 0, 2, "red image");
    ExpectColor(Pixel(48, 24), 0, 255, 0, 2, "raw image, top half");
    ExpectColor(Pixel(48, 6), 255, 255, 0, 2, "raw image, bottom half");
    ExpectColor(Pixel(10, 50), 255, 255, 255, 2, "masked image inside its mask");
    ExpectColor(Pixel(10, 38), 0, 0, 255, 2, "masked image clipped");
    int lit = 0;
    for (int y = 32; y < 64; ++y)
        for (int x = 32; x < 64; ++x)
            lit += Pixel(x, y).r > 200;
    EXPECT_GT(lit, 30);   // the glyph's strokes
    EXPECT_LT(lit, 700);  // and the background between them
}
