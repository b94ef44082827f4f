/*
 * Flattens an owner's declared fields into a list of name, address and type, then builds copying
 * and reference walking on that list. CollectFields runs the owner's visit function against a
 * Collector, and both CopyFields and WalkOwner start from its result. WalkOwner and WalkValue call
 * each other to descend through records, lists and action lists until they reach a reference,
 * which goes to the callback as a RefSlot. Collected entries and slots point into the owner's own
 * memory, so they are usable only while the owner lives and its containers are not resized.
 */
#include "engine/assets/FieldWalk.h"

#include "engine/assets/Json.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
class Collector : public FieldVisitor {
public:
    explicit Collector(std::vector<CollectedField>& out) : out_(out) {}
    void Field(const char* name, void* data, const FieldType& type) override {
        out_.push_back({name, data, &type});
    }
    void RuledField(const char* name, void* data, const FieldType& type, const FieldRule& rule) override {
        out_.push_back({name, data, &type, rule});
    }

private:
    std::vector<CollectedField>& out_;
};

// Filters by type alone, so a long list of numbers is skipped without touching its elements. A
// list counts only if its element type does, at whatever nesting. A record passes without a look
// inside; the walk then visits its fields and may find nothing.
bool MayHoldRefs(const FieldType& t) {
    switch (t.kind) {
        case FieldKind::Ref:
        case FieldKind::Record:
        case FieldKind::ActionList:
            return true;
        case FieldKind::List:
            return MayHoldRefs(t.element());
        default:
            return false;
    }
}

using SlotFn = std::function<void(RefSlot&, const std::string&)>;

void WalkValue(void* data, const FieldType& t, bool withPaths, const std::string& path, const SlotFn& f);

// With paths on, the path grows by one step per level: from "", a list field "stops" gives
// "/stops", its third element "/stops/2", and a field "next" in that element "/stops/2/next". With
// paths off, the same empty string is handed down and no strings are built.
void WalkOwner(const VisitFn& visit, bool withPaths, const std::string& path, const SlotFn& f) {
    for (auto& field : CollectFields(visit)) {
        if (!MayHoldRefs(*field.type)) continue;
        WalkValue(field.data, *field.type, withPaths, withPaths ? json_path::Append(path, field.name) : path,
                  f);
    }
}

void WalkValue(void* data, const FieldType& t, bool withPaths, const std::string& path, const SlotFn& f) {
    static const FieldType& objectRef = FieldTypeOf<Ref<Object>>();
    switch (t.kind) {
        case FieldKind::Ref: {
            RefSlot slot{data, &t};
            f(slot, path);
            break;
        }
        case FieldKind::List: {
            const FieldType& et = t.element();
            // The size is read once, so f may rewrite the reference in a slot but must not resize
            // the list it sits in.
            size_t n = t.size(data);
            for (size_t i = 0; i < n; ++i)
                WalkValue(t.at(data, i), et, withPaths, withPaths ? json_path::Append(path, i) : path, f);
            break;
        }
        case FieldKind::Record:
            WalkOwner([&](FieldVisitor& v) { t.visit(data, v); }, withPaths, path, f);
            break;
        case FieldKind::ActionList: {
            auto& entries = t.actionList(data)->entries;
            for (size_t i = 0; i < entries.size(); ++i) {
                std::string base = withPaths ? json_path::Append(path, i) : path;
                // The target comes before the argument, and both are presented as Ref<Object>. An
                // entry whose argument is not an object yields one slot instead of two, so slot
                // ordinals depend on the argument kinds as well as on the number of entries.
                RefSlot target{&entries[i].target, &objectRef, &entries[i], false};
                f(target, withPaths ? base + "/target" : path);
                if (entries[i].arg.kind == ActionArgKind::Object) {
                    RefSlot arg{&entries[i].arg.objectValue, &objectRef, &entries[i], true};
                    f(arg, withPaths ? base + "/arg" : path);
                }
            }
            break;
        }
        default:
            break;
    }
}
}  // namespace

std::vector<CollectedField> CollectFields(const VisitFn& visit) {
    std::vector<CollectedField> out;
    out.reserve(16);
    Collector c(out);
    visit(c);
    return out;
}

// Pairs fields by position, not by name. Unequal counts stop the copy before anything is written.
// With equal counts, a pair whose type descriptors differ, or whose type has no copy function, is
// skipped and the remaining pairs are still copied.
void CopyFields(const VisitFn& dst, const VisitFn& src) {
    auto to = CollectFields(dst);
    auto from = CollectFields(src);
    if (to.size() != from.size()) {
        Log::Error("Cannot copy fields between objects of different types");
        return;
    }
    for (size_t i = 0; i < to.size(); ++i) {
        if (to[i].type != from[i].type || !to[i].type->copy) continue;
        to[i].type->copy(to[i].data, from[i].data);
    }
}

void CopyFields(Component& dst, Component& src) {
    CopyFields([&](FieldVisitor& v) { dst.VisitFields(v); }, [&](FieldVisitor& v) { src.VisitFields(v); });
}

void WalkRefSlots(const VisitFn& visit, bool withPaths, const SlotFn& f) {
    WalkOwner(visit, withPaths, "", f);
}

}  // namespace engine
