#pragma once
// The one place stb_image and stb_image_write are compiled (as static functions, so another
// module compiling them too cannot clash at link time).
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Decodes to RGBA8, top row first (the file's order).
bool DecodeImageRGBA(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& rgba, int& width, int& height);
// Writes RGBA8 rows given top row first.
bool WritePngRGBA(const std::string& path, const uint8_t* rgba, int width, int height);

}  // namespace engine
