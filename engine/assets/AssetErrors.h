#pragma once
// Errors found while loading one asset file, each in the form
//   assets/sections/Body 2.json: /children/3/components/RidableLine/maxSpeed: expected a number, got "fast"
// (file-level errors have no JSON path: "assets/x.json: file not found"). An asset with any error
// is not loaded.
#include <string>
#include <vector>

namespace engine {

class AssetErrors {
public:
    explicit AssetErrors(std::string file) : file_(std::move(file)) {}

    // jsonPath is a JSON pointer ("/children/3/name"); empty for the file as a whole.
    void Add(const std::string& jsonPath, const std::string& message);
    const std::string& file() const { return file_; }
    const std::vector<std::string>& lines() const { return lines_; }
    bool empty() const { return lines_.empty(); }
    size_t count() const { return lines_.size(); }
    // Writes every line to the engine log as an error (nothing while a quiet scope is open).
    void Log() const;

private:
    std::string file_;
    std::vector<std::string> lines_;
};

}  // namespace engine
