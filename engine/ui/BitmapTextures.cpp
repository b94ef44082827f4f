/*
 * Mirrors CPU bitmaps into textures, one entry per bitmap id. For() stamps the entry with the
 * current frame and copies pixels only if needed, and Sweep() erases entries by that stamp.
 */
#include "engine/ui/BitmapTextures.h"

#include <cstring>

#include "engine/time/Time.h"

namespace engine {

std::shared_ptr<Texture2D> BitmapTextures::For(const Bitmap& bitmap) {
    Entry& e = entries_[bitmap.id()];
    e.lastUsed = Time::frameCount();
    if (!e.texture || e.texture->width() != bitmap.width() || e.texture->height() != bitmap.height()) {
        // Interface images are drawn near their own size: no mipmaps, no wrapping at the edges.
        e.texture = Texture2D::Create(bitmap.width(), bitmap.height(), TextureFormat::RGBA32, false);
        e.texture->SetName(bitmap.name());
        e.texture->SetWrapMode(TextureWrapMode::Clamp);
        // Bitmap versions start at 1, so 0 never matches and a new texture takes the copy below.
        e.version = 0;
    }
    if (e.version != bitmap.version()) {
        static_assert(sizeof(Color32) == 4, "bitmap pixels are copied as RGBA bytes");
        auto& data = e.texture->mutableData();
        size_t bytes = bitmap.pixels().size() * sizeof(Color32);
        if (data.size() == bytes) std::memcpy(data.data(), bitmap.pixels().data(), bytes);
        e.texture->Apply();
        e.version = bitmap.version();
    }
    return e.texture;
}

void BitmapTextures::Sweep() {
    uint64_t now = Time::frameCount();
    // An entry last used in frame 100 survives the sweep of frame 700 and goes in frame 701.
    for (auto it = entries_.begin(); it != entries_.end();)
        it = now - it->second.lastUsed > kEvictFrames ? entries_.erase(it) : std::next(it);
}

}  // namespace engine
