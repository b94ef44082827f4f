// Text layout with DejaVu Sans: line metrics, line breaks, alignment, rich-text runs, inline
// sprites, links, outlines and vertex editing.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextMesh3D.h"
#include "engine/ui/SpriteFactory.h"

using namespace engine;

namespace {
// DejaVu Sans, in em.
constexpr float kAscender = 0.928223f, kDescender = -0.235840f;
// Advance widths of 'H' and 'i'. Multiplied by the font size they give layout units, so "Hi" at
// size 40 is (0.751953 + 0.277832) * 40 = 41.19 wide.
constexpr float kH = 0.751953f, kI = 0.277832f;

TextSettings Settings(Rect rect, float size = 40) {
    TextSettings s;
    s.rect = rect;
    s.fontSize = size;
    return s;
}

TextInfo Layout(const std::string& text, const TextSettings& s) {
    TextInfo info;
    TextLayout::Build(text, s, info);
    return info;
}

// Both indices are inclusive. An empty line has its last index below its first, so the loop is
// skipped and the result is empty. The cast to char limits this to ASCII text.
std::string LineText(const TextInfo& info, int line) {
    std::string out;
    const LineInfo& l = info.lineInfo[line];
    for (int i = l.firstCharacterIndex; i <= l.lastCharacterIndex; ++i)
        out.push_back(static_cast<char>(info.characterInfo[i].character));
    return out;
}
}  // namespace

TEST(TextLayoutTest, FontMetricsAndSingleLine) {
    auto font = Font::Default();
    ASSERT_TRUE(font);
    EXPECT_NEAR(font->ascender(), kAscender, 1e-6f);
    EXPECT_NEAR(font->descender(), kDescender, 1e-6f);
    EXPECT_NEAR(font->Advance(U'H'), kH, 1e-6f);
    EXPECT_LT(font->Kerning(U'T', U'o'), 0.0f);
    EXPECT_GT(Font::DefaultBold()->Advance(U'H'), kH);

    TextInfo info = Layout("Hi", Settings(Rect(0, 0, 400, 200)));
    ASSERT_EQ(info.characterCount(), 2);
    ASSERT_EQ(info.lineCount(), 1);
    EXPECT_NEAR(info.lineInfo[0].width, (kH + kI) * 40, 1e-3f);
    // y grows upward and the first line's ascender touches the top edge, so the baseline is at 200
    // - 0.928223 * 40 = 162.87.
    EXPECT_NEAR(info.lineInfo[0].baseline, 200 - kAscender * 40, 1e-3f);
    EXPECT_NEAR(info.characterInfo[1].origin, kH * 40, 1e-3f);
    // The glyph quad covers the ink of 'H' (its cell is padded around it).
    const CharacterInfo& h = info.characterInfo[0];
    EXPECT_TRUE(h.isVisible);
    EXPECT_LT(h.bottomLeft.y, info.lineInfo[0].baseline);
    EXPECT_GT(h.topLeft.y, info.lineInfo[0].baseline + 0.7f * 40);
    // Four vertices for each of the two glyphs; no outline is set, so no further quads are added.
    EXPECT_EQ(info.meshInfo[0].vertices.size(), 8u);
}

TEST(TextLayoutTest, LinesBreakAtSpacesNewlinesAndInsideLongWords) {
    struct Case {
        const char* text;
        float width;
        bool wrap;
        std::vector<std::string> lines;
    };
    // At size 100 "aaa" is 184 wide and a space 32.
    const Case cases[] = {
        {"aaa aaa aaa", 420, true, {"aaa aaa ", "aaa"}},    {"aaa aaa aaa", 420, false, {"aaa aaa aaa"}},
        {"aaa aaa aaa", 1000, true, {"aaa aaa aaa"}},       {"aaaaaaaa", 300, true, {"aaaa", "aaaa"}},
        {"aaa\naaa", 1000, true, {"aaa\n", "aaa"}},         {"a<br>a", 1000, true, {"a\n", "a"}},
        {"a\n\na\n", 1000, true, {"a\n", "\n", "a\n", ""}}, {"aaa  aaa", 200, true, {"aaa  ", "aaa"}},
    };
    // In the long-word case one 'a' is about 61.3 wide: four take 245, a fifth would reach 306 and
    // pass the limit of 300, so the word splits after four. Line breaks stay in the text of the
    // line they end, and a final one opens an empty line.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextSettings s = Settings(Rect(0, 0, c.width, 1000), 100);
        s.wrapping = c.wrap;
        TextInfo info = Layout(c.text, s);
        ASSERT_EQ(info.lineCount(), static_cast<int>(c.lines.size()));
        for (int l = 0; l < info.lineCount(); ++l) {
            EXPECT_EQ(LineText(info, l), c.lines[l]);
            if (c.wrap) {
                // Spaces at a break belong to the line but not to its width: "aaa aaa" takes 184 +
                // 32 + 184 = 400, and counting the trailing space would give 432, over the 420
                // allowed. The unwrapped case is exempt because its 616 units run past the
                // rectangle.
                EXPECT_LE(info.lineInfo[l].width, c.width);
            }
            // Every line starts at the left edge.
            if (info.lineInfo[l].lastCharacterIndex >= info.lineInfo[l].firstCharacterIndex) {
                EXPECT_FLOAT_EQ(info.characterInfo[info.lineInfo[l].firstCharacterIndex].origin, 0.0f);
            }
        }
        // Lines are one line height apart.
        for (int l = 1; l < info.lineCount(); ++l)
            EXPECT_NEAR(info.lineInfo[l - 1].baseline - info.lineInfo[l].baseline,
                        (kAscender - kDescender) * 100, 1e-3f);
    }
}

TEST(TextLayoutTest, AlignmentInsideTheRectangleAndItsMargins) {
    using H = HorizontalAlignment;
    using V = VerticalAlignment;
    // At size 40 these are about 41.19 and 46.56.
    const float w = (kH + kI) * 40, lineH = (kAscender - kDescender) * 40;
    struct Case {
        H h;
        V v;
        float origin, baseline;
    };
    // Rectangle (0, 0) .. (400, 200) with margins left 10, top 20, right 30, bottom 40.
    const Case cases[] = {
        {H::Left, V::Top, 10, 180 - kAscender * 40},
        {H::Center, V::Top, 10 + (360 - w) / 2, 180 - kAscender * 40},
        {H::Right, V::Middle, 370 - w, 110 + lineH / 2 - kAscender * 40},
        {H::Left, V::Bottom, 10, 40 - kDescender * 40},
    };
    // The margins leave x from 10 to 370 and y from 40 to 180, so the middle is at y = 110. Right
    // and Middle together give an origin of 370 - 41.19 = 328.81 and a baseline of 110 + 23.28 -
    // 37.13 = 96.15.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.h) * 10 + static_cast<int>(c.v));
        TextSettings s = Settings(Rect(0, 0, 400, 200));
        s.margin = Vector4(10, 20, 30, 40);
        s.horizontalAlignment = c.h;
        s.verticalAlignment = c.v;
        TextInfo info = Layout("Hi", s);
        EXPECT_NEAR(info.characterInfo[0].origin, c.origin, 1e-3f);
        EXPECT_NEAR(info.lineInfo[0].baseline, c.baseline, 1e-3f);
    }
    // Two lines in the middle: the block, not the first line, is centred; line spacing scales
    // the distance between baselines.
    TextSettings s = Settings(Rect(0, 0, 400, 200));
    s.verticalAlignment = V::Middle;
    s.lineSpacing = 1.5f;
    TextInfo info = Layout("Hi\nHi", s);
    float gapBetween = lineH * 1.5f;
    EXPECT_NEAR(info.lineInfo[0].baseline - info.lineInfo[1].baseline, gapBetween, 1e-3f);
    // Spacing stretches the gap between baselines but adds nothing above the first line or below
    // the last: 37.13 + 69.84 + 9.43 = 116.41, which puts the first ascender at 100 + 58.2 =
    // 158.2.
    EXPECT_NEAR(info.textHeight, kAscender * 40 + gapBetween - kDescender * 40, 1e-3f);
    EXPECT_NEAR(info.lineInfo[0].ascender, 100 + info.textHeight / 2, 1e-3f);
}

TEST(TextLayoutTest, RichTextRunsSpritesAndLinks) {
    auto coins = std::make_shared<SpriteAsset>();
    coins->sprites.push_back(SpriteFactory::FromDistance(80, 40, [](Vector2) { return -1.0f; }));  // 2:1
    TextSettings s = Settings(Rect(0, 0, 1000, 200));
    s.spriteAsset = coins;
    s.color = Color(1, 1, 1, 0.5f);
    TextInfo info = Layout(
        "<color=#FF0000>H</color><b>H</b><size=80>i</size> 12<sprite=0> <link=\"shop\">Shop</link> <u>", s);
    const auto& ch = info.characterInfo;
    // Recognised tags take no index and the sprite takes one: H, H, i, space, 1, 2 are 0 to 5, the
    // sprite is 6, a space 7, "Shop" 8 to 11, a space 12, and the literal "<u>" 13 to 15. The
    // indices used below depend on this count.
    ASSERT_EQ(info.characterCount(), 16);
    EXPECT_EQ(ch[0].color, Color32(255, 0, 0, 128));  // the run's colour, the base alpha
    EXPECT_EQ(ch[1].color, Color32(255, 255, 255, 128));
    EXPECT_NEAR(ch[1].xAdvance, Font::DefaultBold()->Advance(U'H') * 40, 1e-3f);
    EXPECT_EQ(ch[2].pointSize, 80);
    // The larger size sets the line's height.
    EXPECT_NEAR(info.lineInfo[0].ascender - info.lineInfo[0].baseline, kAscender * 80, 1e-3f);

    // The sprite stands on the baseline, as tall as its size's ascender to descender.
    const CharacterInfo& coin = ch[6];
    ASSERT_TRUE(coin.isSprite);
    float spriteH = (kAscender - kDescender) * 40;
    EXPECT_NEAR(coin.topLeft.y - coin.bottomLeft.y, spriteH, 1e-3f);
    EXPECT_NEAR(coin.bottomLeft.y, coin.baseLine + kDescender * 40, 1e-3f);
    EXPECT_NEAR(coin.xAdvance, spriteH * 2, 1e-3f);
    EXPECT_EQ(ch[7].origin, coin.origin + coin.xAdvance);
    // Regular and bold glyphs share the first mesh, while the sprite needs a second one because it
    // draws from its own texture.
    ASSERT_EQ(info.meshInfo.size(), 2u);
    EXPECT_EQ(info.meshInfo[1].texture, coins->sprites[0]->texture());
    EXPECT_EQ(coin.materialIndex, 1);

    // The link's characters, and an unknown tag kept as text.
    ASSERT_EQ(info.linkInfo.size(), 1u);
    EXPECT_EQ(info.linkInfo[0].id, "shop");
    EXPECT_EQ(info.linkInfo[0].firstCharacterIndex, 8);
    EXPECT_EQ(info.linkInfo[0].characterCount, 4);
    EXPECT_EQ(ch[13].character, U'<');
    EXPECT_EQ(ch[14].character, U'u');

    // Lookup by point: inside the link's letters and the line's height, not beside or above.
    const CharacterInfo& o = ch[10];
    float midY = (o.ascender + o.descender) / 2;
    EXPECT_EQ(info.FindLinkAtPoint({o.origin + 1, midY}), 0);
    // Near the lower left corner of the 'S' and below its baseline, so the hit area is the
    // character's full box and not its ink.
    EXPECT_EQ(info.FindLinkAtPoint({ch[8].origin + 0.5f, o.descender + 0.5f}), 0);
    // Index 7 is the space just before the link, which must not count as part of it.
    EXPECT_EQ(info.FindLinkAtPoint({ch[7].origin + 1, midY}), -1);
    EXPECT_EQ(info.FindLinkAtPoint({o.origin + 1, o.ascender + 1}), -1);

    // A sprite index the asset lacks is left out, with a warning.
    LogCapture log;
    // The log capture has to exist before this call, since the warning is raised during layout.
    TextInfo missing = Layout("a<sprite=3>b", s);
    EXPECT_EQ(missing.characterCount(), 2);
    EXPECT_TRUE(log.Contains("sprite 3"));
}

TEST(TextLayoutTest, VertexEditsSurviveUntilThePropertiesChange) {
    Runtime rt;
    auto* text = GameObject::Create("label")->AddComponent<TextMesh3D>();
    text->SetText("Hi");
    text->SetOutline(0.05f, Color::black);
    EXPECT_TRUE(text->havePropertiesChanged());
    text->ForceMeshUpdate();
    EXPECT_FALSE(text->havePropertiesChanged());
    TextInfo& info = text->textInfo();
    const int quad = info.characterInfo[0].vertexIndex, outline = info.characterInfo[0].outlineVertexIndex;
    // The index is used to address vertices below, so the test stops here if no outline quad was
    // made.
    ASSERT_GE(outline, 0);
    EXPECT_LT(outline, quad);  // the outline draws first
    auto& mesh = info.meshInfo[info.characterInfo[0].materialIndex];
    // Outline and glyph quads have the same corners because their atlas cells share one box; the
    // differing UVs select the other cell.
    EXPECT_EQ(mesh.vertices[outline + 2], mesh.vertices[quad + 2]);
    EXPECT_NE(mesh.uvs[outline], mesh.uvs[quad]);
    EXPECT_EQ(mesh.colors[outline], Color32(0, 0, 0, 255));

    // Bend the glyph quads onto a cylinder, as a label on a trunk does, and publish them.
    const float R = 5;
    uint64_t before = text->meshVersion();
    for (const CharacterInfo& c : info.characterInfo) {
        if (!c.isVisible) continue;
        for (int k = 0; k < 4; ++k) {
            Vector3& v = info.meshInfo[c.materialIndex].vertices[c.vertexIndex + k];
            // Treats x as arc length, so letters keep their width along the curve: x = 0 lands at
            // angle PI / 2, which is (0, y, 5), and each point ends up R away from the y axis.
            // Both uses of v.x read the flat value, as the new vector is complete before it is
            // assigned.
            v = Vector3(R * std::cos(v.x / R + Mathf::PI / 2), v.y, R * std::sin(v.x / R + Mathf::PI / 2));
        }
    }
    text->UpdateVertexData();
    EXPECT_GT(text->meshVersion(), before);
    // The loop moved just the glyph quads, so the outline can match only because UpdateVertexData
    // carried the edit over to it.
    EXPECT_EQ(mesh.vertices[outline + 1], mesh.vertices[quad + 1]);
    text->PrepareMesh();  // nothing changed: the bend stays
    // Fetched again through textInfo() so that the check sees what the component holds after
    // PrepareMesh.
    Vector3 bent = text->textInfo().meshInfo[0].vertices[quad];
    EXPECT_NEAR(Vector2(bent.x, bent.z).magnitude(), R, 1e-4f);
    text->SetFontSize(2);
    EXPECT_TRUE(text->havePropertiesChanged());
    text->PrepareMesh();
    // Fresh layout is flat at z = 0, whereas the bent vertices were near z = 5, so a zero here
    // shows that the size change rebuilt the mesh and dropped the edit. The vertex index still
    // fits because text and outline are unchanged.
    EXPECT_EQ(text->textInfo().meshInfo[0].vertices[quad].z, 0.0f);
}
