#pragma once
// Bitmap: a CPU-side RGBA8 image (sprite sheets, generated panels and icons, the glyph atlas).
// The scene never owns GPU objects: the renderer uploads a bitmap by its id and re-uploads it
// whenever `version` moved on, so code that edits pixels must call MarkChanged().
// Rows are stored bottom row first, so pixel (x, y) matches UV (x / width, y / height) with the
// origin at the bottom-left, like the screen.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

class Bitmap {
public:
    Bitmap(int width, int height, Color32 fill = Color32(0, 0, 0, 0));

    int width() const { return width_; }
    int height() const { return height_; }
    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Out-of-range reads return transparent black; out-of-range writes are ignored.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    const std::vector<Color32>& pixels() const { return pixels_; }
    std::vector<Color32>& mutablePixels() { return pixels_; }
    // Grows the image, keeping the pixels already there (the glyph atlas grows upward).
    void Resize(int width, int height);
    void MarkChanged() { ++version_; }

    // A shared 4x4 opaque white image: what untextured graphics sample.
    static std::shared_ptr<Bitmap> White();

private:
    int width_;
    int height_;
    uint64_t id_;
    uint64_t version_ = 1;
    std::string name_;
    std::vector<Color32> pixels_;
};

}  // namespace engine
