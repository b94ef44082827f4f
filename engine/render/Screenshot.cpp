/*
 * Reads back the rendered screen, flips it, makes it opaque and writes it as a PNG, stopping with
 * a logged error if reading or writing fails.
 */
#include "engine/render/Screenshot.h"

#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/StbImage.h"

namespace engine {

bool Screenshot::Save(const std::string& path) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!RenderSystem::Get().ReadScreen(rgba, w, h)) {
        Log::Error("Screenshot: nothing was rendered (no GL backend?)");
        return false;
    }
    // GL rows come bottom first, image files top first; the screen is opaque.
    const size_t row = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> flipped(rgba.size());
    // With h = 3, file rows 0, 1, 2 come from screen rows 2, 1, 0.
    for (int y = 0; y < h; ++y)
        std::memcpy(flipped.data() + static_cast<size_t>(y) * row,
                    rgba.data() + static_cast<size_t>(h - 1 - y) * row, row);
    // Alpha is each pixel's fourth byte; values left there by blending would make the picture
    // see-through.
    for (size_t i = 3; i < flipped.size(); i += 4)
        flipped[i] = 255;
    if (!WritePngRGBA(path, flipped.data(), w, h)) {
        Log::Error("Screenshot: cannot write ", path);
        return false;
    }
    Log::Info("Screenshot: ", path, " (", w, "x", h, ")");
    return true;
}

}  // namespace engine
