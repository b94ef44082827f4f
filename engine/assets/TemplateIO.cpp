/*
 * Writes a live object tree out as template JSON, and compiles template text back into a Template.
 * Saving makes three passes over the tree that share one SaveState: Collect numbers the living
 * objects, MarkReferences finds which of them some component refers to, and WriteNode emits the
 * JSON, with ids only on the marked objects. The order matters, because marking looks objects up
 * in the index and writing needs both maps complete. Loading parses the text, checks its kind and
 * leaves the rest to TemplateCompiler.
 */
#include "engine/assets/TemplateIO.h"

#include <map>
#include <typeinfo>
#include <unordered_map>

#include "engine/assets/Assets.h"
#include "engine/assets/FieldJson.h"
#include "engine/assets/FieldWalk.h"
#include "engine/assets/JsonText.h"
#include "engine/assets/TemplateCompiler.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
struct SaveState {
    std::unordered_map<const GameObject*, int> index;  // pre-order position
    std::unordered_map<const GameObject*, bool> referenced;
    FieldWriter writer;
};

// Numbers the tree depth first, parent before children: the root gets 0, its first child 1, that
// child's own first child 2. Dead objects are skipped with their whole subtree, so references to
// them count as outside the tree.
void Collect(GameObject* go, SaveState& s) {
    int i = static_cast<int>(s.index.size());
    s.index[go] = i;
    for (auto& c : go->children())
        if (c->alive()) Collect(c.get(), s);
}

GameObject* OwnerOf(Object* o) {
    if (auto* go = dynamic_cast<GameObject*>(o)) return go;
    if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
    return nullptr;
}

void MarkReferences(GameObject* go, SaveState& s) {
    for (auto& c : go->components()) {
        Component* comp = c.get();
        WalkRefSlots([&](FieldVisitor& v) { comp->VisitFields(v); }, false,
                     [&](RefSlot& slot, const std::string&) {
                         GameObject* owner = OwnerOf(slot.type->getRef(slot.data));
                         // Only owners found in the index are marked, so the at() in IdOf can't
                         // throw for a marked object.
                         if (owner && s.index.count(owner)) s.referenced[owner] = true;
                     });
    }
    for (auto& c : go->children())
        if (c->alive()) MarkReferences(c.get(), s);
}

std::string IdOf(const GameObject* go, const SaveState& s) {
    std::string id = std::to_string(s.index.at(go));
    id.insert(id.begin(), 'o');
    return id;
}

Json WriteRef(Object* target, const FieldType* refType, const SaveState& s) {
    GameObject* owner = OwnerOf(target);
    if (!owner || !s.index.count(owner)) {
        Log::Warning("SaveTemplate: a reference to \"", target->name(),
                     "\" outside the saved tree is written as null");
        return nullptr;
    }
    std::string id = IdOf(owner, s);
    id.insert(id.begin(), '#');
    if (target == owner) return id;
    // A bare id reads back as the first part of the object the reference type accepts.
    Object* first = nullptr;
    // Where the type takes a GameObject, a bare id would read back as the object itself, so a
    // component target there falls through to the form that names its component.
    if (refType->acceptsGameObject) first = owner;
    for (size_t k = 0; !first && k < owner->components().size(); ++k)
        if (refType->accepts(owner->components()[k].get())) first = owner->components()[k].get();
    // If object 3 has components A and B and the type accepts just those two, A is written as
    // "#o3" and B as {"ref": "#o3", "component": "B"}.
    if (first == target) return id;
    return Json{{"ref", id}, {"component", static_cast<Component*>(target)->TypeName()}};
}

Json WriteNode(GameObject* go, SaveState& s) {
    Json node = Json::object();
    node["name"] = go->name();
    if (s.referenced.count(go)) node["id"] = IdOf(go, s);
    if (!go->activeSelf()) node["active"] = false;
    // Defaults are left out of the file: layer 0, the Untagged tag, the active state. A layer
    // without a name is saved as its number.
    if (go->layer() != 0) {
        std::string name = Layers::LayerToName(go->layer());
        node["layer"] = name.empty() ? Json(go->layer()) : Json(name);
    }
    if (go->tag() != "Untagged") node["tag"] = go->tag();
    Transform* t = go->transform();
    Json transform = Json::object();
    if (typeid(*t) != typeid(Transform)) transform["type"] = t->TypeName();
    Vector3 position = t->localPosition(), scale = t->localScale();
    Quaternion rotation = t->localRotation();
    transform["position"] = s.writer.WriteValue(&position, FieldTypeOf<Vector3>());
    transform["rotation"] = s.writer.WriteValue(&rotation, FieldTypeOf<Quaternion>());
    transform["scale"] = s.writer.WriteValue(&scale, FieldTypeOf<Vector3>());
    Json transformFields = s.writer.WriteFields([&](FieldVisitor& fv) { t->VisitFields(fv); });
    // Copied after the pose, so a visited field with the same key replaces the value written
    // above.
    for (auto& [k, v] : transformFields.items())
        transform[k] = v;
    node["transform"] = std::move(transform);
    Json components = Json::object();
    std::map<std::string, int> seen;
    for (auto& owned : go->components()) {
        Component* c = owned.get();
        if (c == t || !c->alive() || c->removed()) continue;
        std::string key = c->TypeName();
        // Keys in a JSON object must differ, so repeats of a type are numbered from the second on:
        // "AudioSource", "AudioSource 2", "AudioSource 3".
        int n = ++seen[key];
        if (n > 1) {
            key += ' ';
            key += std::to_string(n);
        }
        Json fields = Json::object();
        if (!c->enabled()) fields["enabled"] = false;
        Json written = s.writer.WriteFields([&](FieldVisitor& fv) { c->VisitFields(fv); });
        for (auto& [k, v] : written.items())
            fields[k] = v;
        components[key] = std::move(fields);
    }
    if (!components.empty()) node["components"] = std::move(components);
    Json children = Json::array();
    for (auto& c : go->children())
        if (c->alive()) children.push_back(WriteNode(c.get(), s));
    if (!children.empty()) node["children"] = std::move(children);
    return node;
}
}  // namespace

Json SaveTemplate(GameObject* root) {
    if (!root) return nullptr;
    SaveState s;
    Collect(root, s);
    MarkReferences(root, s);
    // The callback holds s by reference and is stored inside s.writer, so s must not be copied or
    // moved once this is set.
    s.writer.writeRef = [&s](Object* target, const FieldType* type) { return WriteRef(target, type, s); };
    Json out = Json::object();
    out["kind"] = "template";
    Json node = WriteNode(root, s);
    for (auto& [k, v] : node.items())
        out[k] = v;
    return out;
}

std::string SaveTemplateText(GameObject* root, int indent) {
    return SaveTemplate(root).dump(indent);
}

std::shared_ptr<Template> LoadTemplateFromText(const std::string& text, AssetErrors& errors) {
    Json j;
    if (!ParseJsonText(text, j, errors, Assets::maxDepth())) return nullptr;
    // Anything but an object yields an empty kind and so fails the check below; the error points
    // at /kind only when that key exists.
    std::string kind = j.is_object() ? j.value("kind", "") : "";
    if (kind != "template" && kind != "scene") {
        errors.Add(j.is_object() && j.contains("kind") ? "/kind" : "",
                   "expected kind \"template\" or \"scene\"");
        return nullptr;
    }
    auto t = std::make_shared<Template>();
    if (!TemplateCompiler::Compile(j, "", *t, errors)) return nullptr;
    return t;
}

std::shared_ptr<Template> LoadTemplateFromText(const std::string& text, const std::string& displayName) {
    AssetErrors errors(displayName);
    auto t = LoadTemplateFromText(text, errors);
    if (!t) errors.Log();
    return t;
}

}  // namespace engine
