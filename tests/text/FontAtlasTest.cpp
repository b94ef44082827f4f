// The glyph atlas: glyphs rasterised once per size bucket, outline cells sharing the glyph's
// box, and growth that tells texts their UVs moved.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/text/FontAtlas.h"

using namespace engine;

TEST(FontAtlasTest, CachesGrowsAndReportsFull) {
    auto font = Font::Default();
    ASSERT_TRUE(font);
    // The atlas is 128 wide, starts 64 high and may grow to 256, small enough that the alphabet
    // loops below first force growth and then use up the room.
    FontAtlas atlas(128, 64, 256);
    struct Case {
        float pixels;
        int bucket;
    };
    // Sizes round up to a power of two between 16 and 128: 17 goes to 32, while 10 is raised to 16
    // and 500 cut to 128.
    for (Case c : {Case{10, 16}, Case{16, 16}, Case{17, 32}, Case{60, 64}, Case{500, 128}})
        EXPECT_EQ(FontAtlas::BucketFor(c.pixels), c.bucket);

    const FontAtlas::Glyph& a = atlas.GetGlyph(*font, U'A', 32);
    ASSERT_FALSE(a.blank);
    // Comparing addresses shows that the cached entry came back. The reference must also stay
    // valid while later calls add glyphs, as it is read again below.
    EXPECT_EQ(&atlas.GetGlyph(*font, U'A', 32), &a);
    EXPECT_TRUE(atlas.GetGlyph(*font, U' ', 32).blank);
    // The cell holds the ink: the middle of 'A's crossbar row has some coverage.
    int inked = 0;
    for (int y = 0; y < a.pixels.height; ++y)
        for (int x = 0; x < a.pixels.width; ++x)
            inked += atlas.bitmap()
                         ->GetPixel(static_cast<int>(a.pixels.x) + x, static_cast<int>(a.pixels.y) + y)
                         .a > 128;
    EXPECT_GT(inked, 20);
    const FontAtlas::Glyph& ring = atlas.GetGlyph(*font, U'A', 32, 2.0f);
    // Folds column and row into one number; columns stay below the atlas width of 128, so the
    // factor 1000 keeps different cells distinct.
    EXPECT_NE(ring.pixels.x + ring.pixels.y * 1000, a.pixels.x + a.pixels.y * 1000);
    EXPECT_EQ(ring.x0, a.x0);
    EXPECT_EQ(ring.y1, a.y1);

    uint64_t generation = atlas.generation();
    for (char32_t c = U'B'; c <= U'Z'; ++c)
        atlas.GetGlyph(*font, c, 32);
    EXPECT_GT(atlas.bitmap()->height(), 64);
    EXPECT_GT(atlas.generation(), generation);

    LogCapture log;
    for (char32_t c = U'a'; c <= U'z'; ++c)
        atlas.GetGlyph(*font, c, 64);
    EXPECT_TRUE(log.Contains("Font atlas full"));
    EXPECT_EQ(atlas.bitmap()->height(), 256);
}

TEST(FontAtlasTest, FontsLoadAsAssets) {
    Assets::SetRoot("/usr/share/fonts/truetype/dejavu");
    auto bold = Assets::Load<Font>("DejaVuSans-Bold");
    ASSERT_NE(bold, nullptr);
    EXPECT_NEAR(bold->Advance(U'H'), Font::DefaultBold()->Advance(U'H'), 1e-6f);
    Assets::ClearCache();
    Assets::SetRoot("");
}
