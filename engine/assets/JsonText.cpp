/*
 * Parses JSON text with a limit on nesting and reports failures through AssetErrors instead of
 * exceptions. ParseJsonText first lets DepthWithin scan the raw characters, so text that is too
 * deep never reaches the parser. Only when the parse fails is the text read again through
 * ErrorSax, to obtain the message.
 */
#include "engine/assets/JsonText.h"

#include <vector>

namespace engine {
namespace {
// One open container. Objects use key and arrays use index, and together the frames spell the path
// to the current place.
struct Frame {
    bool object;
    size_t index = 0;
    std::string key;
};

// Scans for containers deeper than maxDepth. Tolerates malformed text (the parser reports that).
bool DepthWithin(const std::string& text, int maxDepth, std::string& path) {
    std::vector<Frame> stack;
    // Tells member names from string values: in {"a":"b"} it is true at "a" and false at "b", so
    // only "a" is stored as the key. A comma inside an object sets it again.
    bool expectKey = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            std::string s;
            // Strings are consumed whole so that brackets and commas inside them are not counted.
            // A backslash takes the next character with it, which keeps \" from ending the string
            // early.
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\' && i + 1 < text.size()) ++i;
                s += text[i];
            }
            if (!stack.empty() && stack.back().object && expectKey) {
                stack.back().key = s;
                expectKey = false;
            }
        } else if (c == '{' || c == '[') {
            // Checked before the push, so exactly maxDepth open containers are allowed. With a
            // limit of 2, {"a":[1,[2]]} fails at the inner bracket, when the frames hold key "a"
            // and index 1, giving the path "/a/1".
            if (static_cast<int>(stack.size()) >= maxDepth) {
                for (auto& f : stack)
                    path = f.object ? json_path::Append(path, f.key) : json_path::Append(path, f.index);
                return false;
            }
            stack.push_back({c == '{'});
            expectKey = c == '{';
        } else if (c == '}' || c == ']') {
            // A closing bracket with nothing open is ignored, and the kind of bracket is not
            // compared.
            if (!stack.empty()) stack.pop_back();
            expectKey = false;
        } else if (c == ',') {
            if (!stack.empty()) {
                if (stack.back().object)
                    expectKey = true;
                else
                    ++stack.back().index;
            }
        }
    }
    return true;
}

// Records the parser's complaint instead of throwing it.
struct ErrorSax : nlohmann::json_sax<Json> {
    std::string message;
    // The value callbacks discard their data and return true to keep the parser going until it
    // meets the error.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        message = ex.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." -> from "parse error".
        size_t at = message.find("] ");
        if (at != std::string::npos) message = message.substr(at + 2);
        return false;
    }
};
}  // namespace

// A depth failure leaves out unchanged, while malformed text leaves it null. The path is empty
// only when the outermost container is already too deep, which takes a limit of zero or less; it
// is then shown as "/".
bool ParseJsonText(const std::string& text, Json& out, AssetErrors& errors, int maxDepth) {
    std::string path;
    if (!DepthWithin(text, maxDepth, path)) {
        errors.Add(path.empty() ? "/" : path, "nesting deeper than " + std::to_string(maxDepth) + " levels");
        return false;
    }
    out = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!out.is_discarded()) return true;
    ErrorSax sax;
    Json::sax_parse(text, &sax);
    errors.Add("", "malformed JSON: " + (sax.message.empty() ? std::string("parse error") : sax.message));
    // Replaces the parser's discarded marker with an ordinary null value.
    out = Json();
    return false;
}

}  // namespace engine
