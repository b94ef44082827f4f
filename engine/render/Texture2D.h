#pragma once
// A texture with its pixels in memory: decoded from PNG or generated in code (see
// ProceduralTextures.h). Rows are stored bottom row first, the way GL samples them, so pixel
// (0, 0) is the bottom-left corner and v = 0 is the bottom edge.
//
// Formats: RGBA32 (4 bytes per pixel) and Alpha8 (one byte, used by font atlases; sampled as
// white with that alpha). Pixel edits take effect on the GPU after Apply().
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace engine {

enum class TextureFormat { RGBA32, Alpha8 };

class Texture2D : public Texture {
public:
    // A texture of the given size filled with transparent black; sizes below 1 become 1.
    static std::shared_ptr<Texture2D> Create(int width, int height,
                                             TextureFormat format = TextureFormat::RGBA32,
                                             bool mipmaps = true);
    // Decodes a PNG (or any format stb_image reads) from memory; nullptr and a log line on failure.
    static std::shared_ptr<Texture2D> LoadImage(const std::vector<uint8_t>& bytes,
                                                const std::string& name = "");
    static std::shared_ptr<Texture2D> LoadFromFile(const std::string& path);
    // One pixel of the colour, shared: the default for every unset texture slot.
    static std::shared_ptr<Texture2D> white();

    TextureFormat format() const { return format_; }
    bool mipmaps() const { return mipmaps_; }
    int bytesPerPixel() const { return format_ == TextureFormat::RGBA32 ? 4 : 1; }

    // Out-of-range coordinates are clamped on read and ignored on write.
    Color GetPixel(int x, int y) const;
    Color32 GetPixel32(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    void SetPixel32(int x, int y, Color32 color);
    // Fills the whole texture; the list must hold width * height colours, row by row from the
    // bottom, or nothing happens and an error is logged.
    void SetPixels32(const std::vector<Color32>& pixels);
    // Bilinear sample at (u, v) in [0, 1] with the wrap mode applied.
    Color GetPixelBilinear(float u, float v) const;
    // Makes pixel edits visible to the renderer.
    void Apply() { ++version_; }

    const std::vector<uint8_t>& data() const { return data_; }
    std::vector<uint8_t>& mutableData() { return data_; }

protected:
    void OnResourceDestroyed() override;

private:
    TextureFormat format_ = TextureFormat::RGBA32;
    bool mipmaps_ = true;
    std::vector<uint8_t> data_;
};

}  // namespace engine
