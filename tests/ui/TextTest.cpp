// Interface text: drawn from the glyph atlas at screen size, links found under a screen point,
// and sized by a content size fitter.
#include <gtest/gtest.h>

#include "engine/text/FontAtlas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiTestScene.h"

using namespace engine;
using engine::test::UiTestScene;

TEST(TextTest, DrawsFindsLinksAndFitsItsText) {
    UiTestScene scene({540, 960}, 0.5f);
    RectTransform* r = scene.Add("label", nullptr, {0, 0}, {600, 200});
    auto* text = r->gameObject()->AddComponent<Text>();
    text->SetFontSize(80);
    text->SetAlignment(HorizontalAlignment::Center, VerticalAlignment::Middle);
    text->SetText("Read <link=\"terms\">terms</link>");
    text->SetColor(Color(0, 1, 0, 1));
    scene.rt.Step(1.0 / 60);

    const UiDrawList& list = scene.canvas->drawList();
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].texture.bitmap, FontAtlas::Shared().bitmap().get());
    EXPECT_EQ(list.vertices().size(), 9u * 4);  // nine visible glyphs
    EXPECT_EQ(list.vertices()[0].color, Color32(0, 255, 0, 255));

    // The link's letters, found through the canvas scale (units are two pixels).
    const TextInfo& info = text->textInfo();
    const CharacterInfo& t = info.characterInfo[info.linkInfo[0].firstCharacterIndex + 1];
    Vector2 centre(270 + (t.origin + t.xAdvance / 2) * 0.5f, 480 + (t.ascender + t.descender) / 4);
    EXPECT_EQ(text->FindLinkIdAtPoint(centre), "terms");
    EXPECT_EQ(text->FindLinkIdAtPoint(centre - Vector2(60, 0)), "");

    // Fitted horizontally, the rectangle is as wide as the unwrapped text.
    r->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    text->SetMargin(Vector4(10, 0, 10, 0));
    scene.rt.Step(1.0 / 60);
    EXPECT_NEAR(r->rect().width, info.textWidth + 20, 1e-3f);
    EXPECT_NEAR(text->textInfo().lineInfo[0].width, info.textWidth, 1e-3f);
}
