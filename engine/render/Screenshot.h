#pragma once
// Saves what the current runtime's renderer last drew to the screen as a PNG file.
#include <string>

namespace engine {

class Screenshot {
public:
    // False (and a log line) without a drawing backend or when the file cannot be written.
    static bool Save(const std::string& path);
};

}  // namespace engine
