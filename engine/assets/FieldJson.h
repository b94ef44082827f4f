#pragma once
// Fields as JSON: the reader fills fields from a file's members (reporting each problem with its
// JSON path), the writer turns fields back into members in declaration order. References to
// objects cannot be set while reading (the objects do not exist yet): the reader collects them
// as PendingRef and the template compiler resolves them once the whole file is read.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetErrors.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Json.h"

namespace engine {

using VisitFn = std::function<void(FieldVisitor&)>;

// A reference as written in a file.
struct WrittenRef {
    std::string target;     // "#id", or a path of names from the file's root ("." is the root)
    std::string component;  // optional component type name
};

struct PendingRef {
    enum class Role : uint8_t { Field, ActionTarget, ActionArg };
    Role role = Role::Field;
    std::string jsonPath;  // where it is written, for errors
    std::string slotPath;  // the slot inside its owner: "/line", "/lines/2", "/OnEnter/0/target"
    WrittenRef written;
    const FieldType* type = nullptr;  // Field role: the Ref's type
    std::string method;               // ActionTarget role: the operation the target must carry
};

class FieldReader {
public:
    explicit FieldReader(AssetErrors& errors) : errors_(errors) {}

    // Reads the members of an object into the fields `visit` walks. Members named in `reserved`
    // are skipped; other unknown members are errors unless ignoreUnknown. Missing members keep
    // the current values; a member with an error keeps its current value too.
    void ReadFields(const Json& json, const VisitFn& visit, const std::string& path,
                    std::initializer_list<std::string_view> reserved = {});
    // One value; slotPath is its position inside the owner (for references).
    bool ReadValue(const Json& json, void* data, const FieldType& type, const std::string& path,
                   const std::string& slotPath);

    bool allowObjectRefs = true;  // false: any non-null object reference is an error
    bool ignoreUnknown = false;
    std::vector<PendingRef> pending;
    std::vector<std::string> written;  // field names the last ReadFields wrote
    AssetErrors& errors() { return errors_; }

private:
    bool Fail(const std::string& path, const std::string& expected, const Json& got);
    bool ReadRef(const Json& json, const FieldType& type, const std::string& path, const std::string& slot,
                 PendingRef::Role role, const std::string& method);
    bool ReadActionList(const Json& json, ActionListBase& list, const std::string& path,
                        const std::string& slot);

    AssetErrors& errors_;
};

class FieldWriter {
public:
    // Writes a reference to an object or component; the default writes null.
    std::function<Json(Object* target, const FieldType* refType)> writeRef;

    Json WriteFields(const VisitFn& visit);
    Json WriteValue(const void* data, const FieldType& type);
};

// Numbers as files hold them: floats in their shortest exact form, infinities as strings.
Json FloatToJson(double value, bool singlePrecision);

}  // namespace engine
