#pragma once
// Plain records as compact JSON text, driven by the record's Fields declaration:
//
//   struct ProgressSave {
//       int ProgressIndex = 0;
//       int CurrentProgress = 0;
//       template <class V> void Fields(V& v) { v("ProgressIndex", ProgressIndex); v("CurrentProgress",
//       CurrentProgress); }
//   };
//   JsonRecord::ToJson(save)            -> {"ProgressIndex":0,"CurrentProgress":0}
//   JsonRecord::FromJson(text, save);   // members missing from text keep their values
//   JsonRecord::ToJsonArray(scores)     -> {"array":[12,40]}   (top-level lists go in a wrapper)
//
// Members come out in declaration order with no blanks. Reading ignores unknown members; a
// member of the wrong type keeps its value and logs a warning. Text that does not parse (or is
// not an object) resets the record to its defaults, logs a warning and returns false.
// Every field kind of FieldVisitor.h works except references to objects.
#include <string>
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/FieldWalk.h"

namespace engine {

class JsonRecord {
public:
    template <class T>
    static std::string ToJson(const T& record) {
        T& r = const_cast<T&>(record);  // Fields takes a non-const record; nothing is written
        return Write([&](FieldVisitor& v) { r.Fields(v); });
    }
    template <class T>
    static bool FromJson(const std::string& text, T& record) {
        if (Read(text, [&](FieldVisitor& v) { record.Fields(v); })) return true;
        record = T{};
        return false;
    }
    template <class T>
    static T FromJson(const std::string& text) {
        T record{};
        FromJson(text, record);
        return record;
    }

    template <class T>
    static std::string ToJsonArray(const std::vector<T>& items) {
        return WriteArray(const_cast<std::vector<T>*>(&items), FieldTypeOf<std::vector<T>>());
    }
    // Unparsable text, or text without an "array" member, leaves items empty and returns false.
    template <class T>
    static bool FromJsonArray(const std::string& text, std::vector<T>& items) {
        items.clear();
        if (ReadArray(text, &items, FieldTypeOf<std::vector<T>>())) return true;
        items.clear();
        return false;
    }

private:
    static std::string Write(const VisitFn& visit);
    static bool Read(const std::string& text, const VisitFn& visit);
    static std::string WriteArray(void* list, const FieldType& type);
    static bool ReadArray(const std::string& text, void* list, const FieldType& type);
};

}  // namespace engine
