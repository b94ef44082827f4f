/*
 * Keeps a CPU image as one flat, row-major array and bounds-checks single-pixel access. Each
 * bitmap built here takes the next value of a shared atomic counter as its id, and a resize swaps
 * in a new array and moves the version on.
 */
#include "engine/ui/Bitmap.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> nextBitmapId{1};
}

Bitmap::Bitmap(int width, int height, Color32 fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), id_(nextBitmapId++) {
    pixels_.assign(static_cast<size_t>(width_) * height_, fill);
}

Color32 Bitmap::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color32(0, 0, 0, 0);
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Bitmap::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

void Bitmap::Resize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    std::vector<Color32> next(static_cast<size_t>(width) * height, Color32(0, 0, 0, 0));
    int w = std::min(width, width_), h = std::min(height, height_);
    // Rows are copied one by one because the stride changes with the width. Growing 4x4 to 4x8
    // keeps rows 0 to 3 and leaves 4 to 7 transparent; a smaller size crops at the right and top.
    for (int y = 0; y < h; ++y)
        std::copy_n(pixels_.begin() + static_cast<size_t>(y) * width_, w,
                    next.begin() + static_cast<size_t>(y) * width);
    pixels_ = std::move(next);
    width_ = width;
    height_ = height;
    MarkChanged();
}

std::shared_ptr<Bitmap> Bitmap::White() {
    static std::shared_ptr<Bitmap> white = [] {
        auto b = std::make_shared<Bitmap>(4, 4, Color32(255, 255, 255, 255));
        b->SetName("White");
        return b;
    }();
    return white;
}

}  // namespace engine
