#pragma once
// The JSON type of asset files and records: members keep their file (or declaration) order, so
// saved files and records read in the order their Fields declare them.
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

using Json = nlohmann::ordered_json;

namespace json_path {
// Appends one member name or index to a JSON pointer ("/children/3"), escaping '~' and '/'.
std::string Append(const std::string& path, const std::string& member);
std::string Append(const std::string& path, size_t index);
}  // namespace json_path

// A short description of a value for messages: strings and numbers as written, "an array",
// "an object".
std::string DescribeJson(const Json& value);

}  // namespace engine
