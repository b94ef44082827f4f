#pragma once
// Walks over declared fields that the loader, the cloner and the template instantiator share:
// collecting an owner's fields, copying them between two owners of the same type, and visiting
// every reference slot (Ref fields, action-list targets and object arguments) in visit order.
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/FieldVisitor.h"

namespace engine {

class Component;
using VisitFn = std::function<void(FieldVisitor&)>;

struct CollectedField {
    const char* name;
    void* data;
    const FieldType* type;
    FieldRule rule{};  // the field's rule, if it declared one
};
std::vector<CollectedField> CollectFields(const VisitFn& visit);

// Copies every declared field of src into dst; both must be of the same most-derived type.
// Records and lists are copied whole; action lists copy their entries, not their listeners.
void CopyFields(const VisitFn& dst, const VisitFn& src);
void CopyFields(Component& dst, Component& src);

struct RefSlot {
    void* data;                    // a Ref<T> of `type`
    const FieldType* type;         // the Ref<T>'s type (Ref<Object> for action entries)
    ActionEntry* entry = nullptr;  // the action entry, for targets and object arguments
    bool actionArg = false;
};
// Calls f for every reference slot, in a fixed order (its position is the slot's ordinal). The
// path (a JSON pointer inside the owner) is built only when withPaths.
void WalkRefSlots(const VisitFn& visit, bool withPaths,
                  const std::function<void(RefSlot& slot, const std::string& path)>& f);

}  // namespace engine
