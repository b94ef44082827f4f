#pragma once
// BitmapTextures: the renderer's copy of each CPU bitmap the interface and world text draw
// (sprite sheets, generated shapes, the glyph atlas). A runtime service: For() returns the
// texture for a bitmap, copying the pixels again whenever the bitmap's version moved on.
// Textures of bitmaps not asked for during kEvictFrames frames are dropped (bitmap ids are
// never reused, so a stale entry cannot be taken for a new bitmap).
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/Runtime.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Bitmap.h"

namespace engine {

class BitmapTextures : public RuntimeService {
public:
    static constexpr uint64_t kEvictFrames = 600;

    static BitmapTextures& Get() { return Runtime::Current().Service<BitmapTextures>(); }

    std::shared_ptr<Texture2D> For(const Bitmap& bitmap);
    // Drops the textures not used lately; the interface calls it once a frame.
    void Sweep();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::shared_ptr<Texture2D> texture;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
    };
    std::unordered_map<uint64_t, Entry> entries_;
};

}  // namespace engine
