/*
 * Builds JSON pointer paths one step at a time and shortens values for use in messages.
 */
#include "engine/assets/Json.h"

namespace engine {
namespace json_path {
// Escapes in a single pass, so the '~' of an inserted "~1" is not escaped again: "a/b" becomes
// "/a~1b".
std::string Append(const std::string& path, const std::string& member) {
    std::string out = path;
    out += '/';
    for (char c : member) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string Append(const std::string& path, size_t index) {
    return path + "/" + std::to_string(index);
}
}  // namespace json_path

std::string DescribeJson(const Json& value) {
    if (value.is_array()) return "an array";
    if (value.is_object()) return "an object";
    std::string text = value.dump();
    // 45 characters plus the dots make exactly the limit of 48.
    if (text.size() > 48) text = text.substr(0, 45) + "...";
    return text;
}

}  // namespace engine
