/*
 * Paints stripe patterns pixel by pixel into bitmaps and wraps them as sprites. Sprites draws the
 * whole list once, in the order of flags, so an index fits both lists; Draw itself keeps no state.
 */
#include "game/economy/FlagPool.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Bitmap.h"

namespace game {

REGISTER_DATA_ASSET(FlagPool);

const std::vector<std::shared_ptr<engine::Sprite>>& FlagPool::Sprites() {
    // A separate flag, not an empty list, marks the work as done, so a pool without flags is not
    // gone through again. Flags changed after the first call are not redrawn.
    if (!m_Drawn) {
        m_Drawn = true;
        for (const FlagPattern& flag : flags)
            m_Sprites.push_back(Draw(flag, width, height));
    }
    return m_Sprites;
}

std::shared_ptr<engine::Sprite> FlagPool::Draw(const FlagPattern& flag, int width, int height) {
    using engine::Color;
    using engine::Color32;
    // Sizes of zero or below become 1, which keeps the divisions below valid.
    const int w = std::max(width, 1);
    const int h = std::max(height, 1);
    auto bitmap = std::make_shared<engine::Bitmap>(w, h, Color32(255, 255, 255, 255));
    const int n = static_cast<int>(flag.stripes.size());
    const float discRadius = 0.3f * static_cast<float>(std::min(w, h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Color c = Color::white;
            // Integer division shares out the pixels: 3 stacked stripes on 32 rows get 11, 11 and
            // 10 rows from the top. Without stripes the flag stays white.
            if (n > 0) {
                // Stacked stripes run top to bottom; rows are stored bottom row first.
                const int along = flag.upright ? x * n / w : (h - 1 - y) * n / h;
                c = flag.stripes[std::clamp(along, 0, n - 1)];
            }
            // Measured from pixel centres and painted over the stripes; at 48 by 32 the radius is
            // 9.6 pixels.
            if (flag.disc) {
                const float dx = static_cast<float>(x) + 0.5f - 0.5f * static_cast<float>(w);
                const float dy = static_cast<float>(y) + 0.5f - 0.5f * static_cast<float>(h);
                if (std::sqrt(dx * dx + dy * dy) <= discRadius) c = flag.discColor;
            }
            c.a = 1.0f;
            bitmap->SetPixel(x, y, Color32(c));
        }
    }
    bitmap->MarkChanged();
    bitmap->SetName("flag");
    return engine::Sprite::FromBitmap(bitmap);
}

}  // namespace game
