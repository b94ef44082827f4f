/*
 * Compiles the stb implementations with their warnings silenced and wraps them, so callers work
 * with vectors and a bool result instead of C buffers.
 */
#include "engine/render/StbImage.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wpedantic"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <cstring>

namespace engine {

bool DecodeImageRGBA(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& rgba, int& width, int& height) {
    // stb takes the length as an int, which cannot hold more than 0x7fffffff.
    if (bytes.empty() || bytes.size() > 0x7fffffff) return false;
    int channels = 0;
    // Requesting 4 channels makes stb expand grey and RGB images to RGBA, so the copy below can
    // count on four bytes per pixel.
    stbi_uc* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!pixels) return false;
    rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    // stb allocated this buffer, so it is released through stb once copied.
    stbi_image_free(pixels);
    return true;
}

bool WritePngRGBA(const std::string& path, const uint8_t* rgba, int width, int height) {
    return stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4) != 0;
}

}  // namespace engine
