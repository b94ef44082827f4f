/*
 * Turns records and lists into compact JSON text and back, using FieldWriter and FieldReader on
 * the declared fields. Problems are collected in an AssetErrors and logged as warnings, while the
 * returned bool tells the templates in the header whether to reset the caller's data.
 */
#include "engine/assets/JsonRecord.h"

#include "engine/assets/Assets.h"
#include "engine/assets/FieldJson.h"
#include "engine/assets/JsonText.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Fails for malformed text and for valid JSON that is not an object, such as "[1]". In the second
// case the parser has reported nothing, so the message supplies its own wording.
bool Parse(const std::string& text, Json& out) {
    AssetErrors errors("JSON record");
    if (!ParseJsonText(text, out, errors, Assets::maxDepth()) || !out.is_object()) {
        Log::Warning("JSON record: cannot read ",
                     errors.empty() ? std::string("text that is not an object") : errors.lines()[0],
                     "; using defaults");
        return false;
    }
    return true;
}

void Report(const AssetErrors& errors) {
    for (auto& line : errors.lines())
        Log::Warning(line, " (the member keeps its value)");
}
}  // namespace

std::string JsonRecord::Write(const VisitFn& visit) {
    FieldWriter writer;
    return writer.WriteFields(visit).dump();
}

// Returns true even if single members failed, because FromJson answers false by resetting the
// whole record, which would discard the members that were read.
bool JsonRecord::Read(const std::string& text, const VisitFn& visit) {
    Json j;
    if (!Parse(text, j)) return false;
    AssetErrors errors("JSON record");
    FieldReader reader(errors);
    reader.allowObjectRefs = false;
    reader.ignoreUnknown = true;
    reader.ReadFields(j, visit, "");
    Report(errors);
    return true;
}

std::string JsonRecord::WriteArray(void* list, const FieldType& type) {
    FieldWriter writer;
    Json out = Json::object();
    out["array"] = writer.WriteValue(list, type);
    return out.dump();
}

bool JsonRecord::ReadArray(const std::string& text, void* list, const FieldType& type) {
    Json j;
    if (!Parse(text, j)) return false;
    auto it = j.find("array");
    if (it == j.end()) {
        Log::Warning("JSON record: no \"array\" member; using an empty list");
        return false;
    }
    AssetErrors errors("JSON record");
    FieldReader reader(errors);
    reader.allowObjectRefs = false;
    reader.ignoreUnknown = true;
    bool ok = reader.ReadValue(*it, list, type, "/array", "/array");
    Report(errors);
    // An array with unreadable elements still counts as read, so FromJsonArray keeps the list.
    // Only a failed read of something that is not an array, such as {"array":5}, returns false and
    // empties it.
    return ok || it->is_array();
}

}  // namespace engine
