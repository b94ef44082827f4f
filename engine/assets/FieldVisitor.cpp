/*
 * Splits an enum's stringified enumerator list into names held index for index beside their
 * values, so lookups both ways are linear scans over the pair.
 */
#include "engine/assets/FieldVisitor.h"

#include "engine/core/Component.h"

namespace engine {

EnumNames::EnumNames(const char* list, std::vector<long long> valueList) : values(std::move(valueList)) {
    std::string current;
    auto flush = [&] {
        size_t a = current.find_first_not_of(" \t\n");
        size_t b = current.find_last_not_of(" \t\n");
        names.push_back(a == std::string::npos ? std::string() : current.substr(a, b - a + 1));
        current.clear();
    };
    for (const char* c = list; *c; ++c) {
        if (*c == ',')
            flush();
        else
            current += *c;
    }
    flush();
    // Both lookups index one array by a position found in the other, so the lengths must match:
    // "A, B," yields a third, empty name, which is dropped here.
    names.resize(values.size());
}

// When two enumerators share a value, the first declared name wins.
const std::string* EnumNames::NameOf(long long value) const {
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == value) return &names[i];
    return nullptr;
}

// Matching is exact and case-sensitive; on a miss `value` is left untouched.
bool EnumNames::ValueOf(const std::string& name, long long& value) const {
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            value = values[i];
            return true;
        }
    }
    return false;
}

std::string EnumNames::Joined() const {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i) out += ", ";
        out += names[i];
    }
    return out;
}

namespace detail {
std::string TypeNameOf(const std::type_info& type) {
    return UnqualifiedName(Demangle(type.name()));
}
}  // namespace detail

}  // namespace engine
