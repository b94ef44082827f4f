/*
 * Keeps one table from operation name to the operations registered under it, and uses it to run
 * authored action lists. Register fills the table; InvokeEntries then takes each live target
 * through Find, which picks the operation by the target's type, and Accepts, which checks the kind
 * of the argument, before making the call. A lookup or check that fails is logged and the
 * remaining entries still run.
 */
#include "engine/assets/ActionRegistry.h"

#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
using OpTable = std::unordered_map<std::string, std::vector<ActionOp>>;

// Built on first use, so a static initialiser in another source file can register before this
// file's own statics are set up. SetActive is in place before the first such registration.
OpTable& Ops() {
    static OpTable table = [] {
        OpTable t;
        ActionOp setActive;
        setActive.typeName = "GameObject";
        setActive.arg = ActionArgKind::Bool;
        setActive.acceptsTarget = [](const Object* o) {
            return dynamic_cast<const GameObject*>(o) != nullptr;
        };
        setActive.call = [](Object* target, const ActionArg& arg) {
            if (auto* go = dynamic_cast<GameObject*>(target)) go->SetActive(arg.boolValue);
        };
        t["SetActive"].push_back(std::move(setActive));
        return t;
    }();
    return table;
}

std::string DescribeTarget(const Object* o) {
    if (auto* c = dynamic_cast<const Component*>(o))
        return std::string(c->TypeName()) + " of \"" + (c->gameObject() ? c->gameObject()->name() : "") +
               "\"";
    return "\"" + o->name() + "\"";
}
}  // namespace

bool ActionOp::Accepts(const ActionArg& a) const {
    switch (arg) {
        case ActionArgKind::None:
            return a.kind == ActionArgKind::None;
        case ActionArgKind::Int:
            if (argIsEnum && a.kind == ActionArgKind::String) {
                // Only whether the name exists matters here; v is dropped and ConvertActionArg
                // looks the value up again for the call.
                long long v;
                return enumNames && enumNames->ValueOf(a.stringValue, v);
            }
            return a.kind == ActionArgKind::Int;
        case ActionArgKind::Float:
            // An authored 2 arrives as Int and is passed to a float parameter as 2.0.
            return a.kind == ActionArgKind::Float || a.kind == ActionArgKind::Int;
        default:
            return a.kind == arg;
    }
}

bool ActionRegistry::Register(const std::string& method, ActionOp op) {
    // Appends without replacing, so types can share a name. Growing the vector may move its
    // elements: a pointer from Find holds only until the next registration under that name.
    Ops()[method].push_back(std::move(op));
    return true;
}

const ActionOp* ActionRegistry::Find(const Object* target, const std::string& method) {
    if (!target) return nullptr;
    auto it = Ops().find(method);
    if (it == Ops().end()) return nullptr;
    // An operation registered for the exact type wins over one inherited from a base.
    const char* exact = nullptr;
    if (auto* c = dynamic_cast<const Component*>(target)) exact = c->TypeName();
    const ActionOp* found = nullptr;
    for (auto& op : it->second) {
        if (!op.acceptsTarget(target)) continue;
        if (exact && op.typeName == exact) return &op;
        // Remembers the first match in registration order, which need not be the nearest base, and
        // searches on for an exact one.
        if (!found) found = &op;
    }
    return found;
}

const ActionOp* ActionRegistry::FindForGameObject(const std::string& method) {
    auto it = Ops().find(method);
    if (it == Ops().end()) return nullptr;
    for (auto& op : it->second)
        if (op.typeName == "GameObject") return &op;
    return nullptr;
}

std::string ActionRegistry::DescribeArg(const ActionOp& op) {
    switch (op.arg) {
        case ActionArgKind::None:
            return "no argument";
        case ActionArgKind::Bool:
            return "a boolean";
        case ActionArgKind::Int:
            if (op.argIsEnum && op.enumNames) return "one of " + op.enumNames->Joined();
            return "a whole number";
        case ActionArgKind::Float:
            return "a number";
        case ActionArgKind::String:
            return "a string";
        case ActionArgKind::Object:
            return "a reference {\"ref\": ...} to a " + op.argTypeName;
        case ActionArgKind::Asset:
            return "an asset {\"asset\": path} of type " + op.argTypeName;
    }
    return "an argument";
}

bool ActionRegistry::Known(const std::string& method) {
    return Ops().count(method) > 0;
}

void ActionListBase::InvokeEntries() const {
    // By index: an operation may edit this list (the memory itself outlives the frame).
    for (size_t i = 0; i < entries.size(); ++i) {
        Object* target = entries[i].target.get();
        if (!target) continue;
        const ActionEntry& entry = entries[i];
        const ActionOp* op = ActionRegistry::Find(target, entry.method);
        if (!op) {
            Log::Error("No operation \"", entry.method, "\" on ", DescribeTarget(target));
            continue;
        }
        // Must come before the call, since the conversion does not check the kind for most types:
        // a Bool entry given to a string parameter would pass an empty string.
        if (!op->Accepts(entry.arg)) {
            Log::Error("Operation \"", entry.method, "\" on ", DescribeTarget(target),
                       " does not take that argument");
            continue;
        }
        ActionArg arg = entry.arg;  // the call may change the list under the reference
        // The entry reference may dangle after this, so nothing below reads it. An entry the
        // operation appends runs in this same pass, as the size is read again each turn.
        op->call(target, arg);
    }
}

}  // namespace engine
