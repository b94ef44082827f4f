/*
 * Stores pixels as one tightly packed byte array and gives colour access to it in either format.
 * Loading flips decoded images, so the pixel methods count rows from the bottom. Colour reads and
 * writes end in GetPixel32 and SetPixel32, which hold the bounds and format handling.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/render/StbImage.h"

namespace engine {

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, TextureFormat format, bool mipmaps) {
    auto t = std::make_shared<Texture2D>();
    // A size of at least 1 keeps the upper limit width_ - 1 used for clamping from going negative.
    t->width_ = std::max(1, width);
    t->height_ = std::max(1, height);
    t->format_ = format;
    t->mipmaps_ = mipmaps;
    // Casting first makes the product size_t instead of int. A 2 x 3 texture takes 24 bytes as
    // RGBA32 and 6 as Alpha8.
    t->data_.assign(static_cast<size_t>(t->width_) * t->height_ * t->bytesPerPixel(), 0);
    return t;
}

std::shared_ptr<Texture2D> Texture2D::LoadImage(const std::vector<uint8_t>& bytes, const std::string& name) {
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    if (!DecodeImageRGBA(bytes, pixels, w, h)) {
        Log::Error("Texture '", name, "': not a readable image");
        return nullptr;
    }
    // The default format is RGBA32, matching the decoder's four bytes per pixel, so whole rows can
    // be copied.
    auto t = Create(w, h);
    t->SetName(name);
    // Files store the top row first; we keep the bottom row first (GL's order).
    const size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::memcpy(t->data_.data() + static_cast<size_t>(y) * row,
                    pixels.data() + static_cast<size_t>(h - 1 - y) * row, row);
    return t;
}

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Texture file not found: ", path);
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Without a slash, npos + 1 wraps to 0 and the whole path is kept. "art/icon.big.png" becomes
    // "icon.big"; a name with no dot stays as it is.
    std::string name = path.substr(path.find_last_of('/') + 1);
    name = name.substr(0, name.find_last_of('.'));
    return LoadImage(bytes, name);
}

std::shared_ptr<Texture2D> Texture2D::white() {
    static std::shared_ptr<Texture2D> tex = [] {
        auto t = Create(1, 1, TextureFormat::RGBA32, false);
        t->SetName("white");
        t->SetPixel32(0, 0, Color32(255, 255, 255, 255));
        return t;
    }();
    return tex;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    // OnResourceDestroyed empties the array but leaves the size fields alone, so coordinates in
    // range do not prove there are pixels.
    if (data_.empty()) return {};
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // Rows have no padding: in a texture 4 wide, pixel (1, 2) has index 9 and starts at byte 36 in
    // RGBA32.
    const uint8_t* p = data_.data() + (static_cast<size_t>(y) * width_ + x) * bytesPerPixel();
    if (format_ == TextureFormat::Alpha8) return {255, 255, 255, p[0]};
    return {p[0], p[1], p[2], p[3]};
}

Color Texture2D::GetPixel(int x, int y) const {
    return GetPixel32(x, y);
}

void Texture2D::SetPixel32(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || data_.empty()) return;
    uint8_t* p = data_.data() + (static_cast<size_t>(y) * width_ + x) * bytesPerPixel();
    if (format_ == TextureFormat::Alpha8) {
        p[0] = c.a;
        return;
    }
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Texture2D::SetPixel(int x, int y, Color c) {
    SetPixel32(x, y, Color32(c));
}

void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
    if (pixels.size() != static_cast<size_t>(width_) * height_) {
        Log::Error("Texture '", name(), "': SetPixels32 needs ", width_ * height_, " colours, got ",
                   pixels.size());
        return;
    }
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            SetPixel32(x, y, pixels[static_cast<size_t>(y) * width_ + x]);
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    auto wrap = [&](int i, int n) {
        if (wrapMode_ == TextureWrapMode::Clamp) return std::clamp(i, 0, n - 1);
        // In C++ the remainder of a negative number is not positive, so n is added: with n = 4, -1
        // becomes 3.
        return ((i % n) + n) % n;
    };
    // Pixel centres lie half a pixel in. With width 4, u = 0.375 gives fx = 1, exactly column 1,
    // and u = 0.5 gives 1.5, an even mix of columns 1 and 2.
    float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
    // A plain cast would round toward zero; u = 0 gives fx = -0.5, whose left neighbour must be
    // column -1.
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    Color c00 = GetPixel(wrap(x0, width_), wrap(y0, height_));
    Color c10 = GetPixel(wrap(x0 + 1, width_), wrap(y0, height_));
    Color c01 = GetPixel(wrap(x0, width_), wrap(y0 + 1, height_));
    Color c11 = GetPixel(wrap(x0 + 1, width_), wrap(y0 + 1, height_));
    return Color::LerpUnclamped(Color::LerpUnclamped(c00, c10, tx), Color::LerpUnclamped(c01, c11, tx), ty);
}

void Texture2D::OnResourceDestroyed() {
    data_.clear();
    // clear() alone keeps the capacity; this asks for the memory back.
    data_.shrink_to_fit();
}

}  // namespace engine
