/*
 * Compiles the JSON of a template or scene into a flat list of nodes with prototype components and
 * reference bindings. Parsing creates the nodes and only queues the references, because one may
 * point at an object further down the file. Resolve then finds and type-checks each target, and
 * Finalize turns slot paths into the ordinals the builder counts by. A placed template is copied
 * in from its compiled form and then changed by the same code that reads ordinary members.
 * Problems are collected rather than thrown, and Compile judges the result by whether the error
 * count grew.
 */
#include "engine/assets/TemplateCompiler.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "engine/assets/ActionRegistry.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldJson.h"
#include "engine/assets/FieldWalk.h"
#include "engine/core/Layers.h"

namespace engine {
namespace {

// Number of Compile calls in progress. Placing a template may load and compile it in the middle of
// its parent's compilation, so these calls nest.
int g_nesting = 0;

// Stands in for the transform of objects without a Transform subclass, for type checks.
Transform& PlainTransform() {
    static Transform t;
    return t;
}

// CopyFields takes its source as non-const, hence the cast. The result is null when CreateDefault
// yields nothing.
std::unique_ptr<Component> CloneProto(const Component& proto) {
    std::unique_ptr<Component> copy = proto.CreateDefault();
    if (copy) CopyFields(*copy, const_cast<Component&>(proto));
    return copy;
}

// Cuts the last step off a path: "/OnEnterEvent/0/target" gives "/OnEnterEvent/0". Text without a
// slash comes back whole.
std::string Parent(const std::string& path) {
    return path.substr(0, path.rfind('/'));
}

// Holds the state for one file. The calls must come in order: CompileTemplate or CompileScene,
// then Resolve, Finalize and CheckZeroScales.
class Compiler {
public:
    Compiler(Template& out, AssetErrors& errors) : out_(out), errors_(errors) {}

    void CompileTemplate(const Json& file) {
        int root = ParseNode(file, "", -1, true);
        (void)root;
    }

    void CompileScene(const Json& file) {
        for (auto& [k, v] : file.items()) {
            if (k == "kind") continue;
            if (k != "objects") {
                errors_.Add("/" + k, "unknown field");
                continue;
            }
            if (!v.is_array()) {
                errors_.Add("/objects", "expected an array of objects, got " + DescribeJson(v));
                continue;
            }
            // Parent -1 makes each entry a root. An entry that fails adds its error and the rest
            // are still read, so one load reports as many problems as it can.
            for (size_t i = 0; i < v.size(); ++i)
                ParseNode(v[i], json_path::Append("/objects", i), -1, false);
        }
    }

    void Resolve();
    void Finalize();

private:
    // A reference read from the file but not yet looked up. It names its owner by numbers, not by
    // pointer, because the node list may still grow and move.
    struct Pending {
        int node;
        int part;  // 0: the transform, k >= 1: component k - 1
        PendingRef ref;
    };

    // The returned reference is good only until the next NewNode, which may reallocate the list.
    // Code that creates nodes must keep the index and call N again.
    Template::Node& N(int i) { return out_.nodes[static_cast<size_t>(i)]; }
    Template::Part& P(int node, int part) {
        return part == 0 ? N(node).transform : N(node).components[part - 1];
    }
    Object* PartObject(int node, int part) {
        if (part == 0) return N(node).transform.proto ? N(node).transform.proto.get() : &PlainTransform();
        return N(node).components[part - 1].proto.get();
    }

    // Nodes are only appended, and a parent must exist before its child is made. That gives each
    // parent a lower index than its children, which CopyNodes and TemplateBuilder::Build depend
    // on.
    int NewNode(int parent) {
        int index = static_cast<int>(out_.nodes.size());
        out_.nodes.emplace_back();
        N(index).parent = parent;
        if (parent >= 0)
            N(parent).children.push_back(index);
        else
            out_.roots.push_back(index);
        return index;
    }

    int ParseNode(const Json& j, const std::string& path, int parent, bool top);
    int Place(const Json& j, const std::string& path, int parent, bool top);
    void ApplyMembers(int n, const Json& j, const std::string& path, bool top, bool placed);
    void ParseTransform(int n, const Json& j, const std::string& path);
    void ParseComponents(int n, const Json& j, const std::string& path);
    int CopyNodes(const Template& src, int parent);
    void TakePending(FieldReader& reader, int node, int part);
    void DropBindings(Template::Part& part, const std::vector<std::string>& written);
    int Find(const WrittenRef& ref) const;
    int FindPath(int base, const std::string& path) const;
    std::string Describe(int node) { return "\"" + N(node).name + "\""; }

    Template& out_;
    AssetErrors& errors_;
    // Ids written in this file, mapped to node indices. CopyNodes adds nothing here, so "#id"
    // cannot reach into a placed template.
    std::unordered_map<std::string, int> ids_;
    std::vector<Pending> pending_;

public:
    // Objects given a zero scale, checked once the tree is complete (CheckZeroScales).
    struct ZeroScale {
        int node;
        std::string path;
    };
    std::vector<ZeroScale> zeroScales_;

    // A collider scaled to nothing has no shape: the physics cannot use it. Elsewhere a zero
    // scale is a way to start hidden (a bubble that pops in, a section that grows into place).
    void CheckZeroScales() {
        for (const ZeroScale& z : zeroScales_) {
            const Template::Node& node = N(z.node);
            for (const Template::Part& part : node.components)
                if (const char* owner =
                        part.proto ? ComponentRegistry::ScaleRequiredBy(*part.proto) : nullptr) {
                    errors_.Add(z.path,
                                std::string("a zero scale on a ") + owner + " (every axis needs a size)");
                    // One error for a written scale is enough, even if several components on the
                    // object need a size.
                    break;
                }
        }
    }
};

// Returns the new node's index, or -1 after adding an error. A "template" member decides whether
// the object starts from defaults or from a copy of another template.
int Compiler::ParseNode(const Json& j, const std::string& path, int parent, bool top) {
    if (!j.is_object()) {
        errors_.Add(path.empty() ? "/" : path, "expected an object, got " + DescribeJson(j));
        return -1;
    }
    if (j.contains("template")) return Place(j, path, parent, top);
    int n = NewNode(parent);
    ApplyMembers(n, j, path, top, false);
    return n;
}

// Serves new objects, the root of a placed template and override targets alike. Only members
// present in the JSON are written, so whatever is absent keeps its default or its copied value. A
// bad member adds an error and the loop goes on. With placed set, the members that steer the
// placement are skipped, since Place reads them itself.
void Compiler::ApplyMembers(int n, const Json& j, const std::string& path, bool top, bool placed) {
    for (auto& [key, v] : j.items()) {
        std::string p = json_path::Append(path, key);
        if (key == "kind" && top) continue;
        if (placed && (key == "template" || key == "overrides" || key == "path")) continue;
        if (key == "name") {
            if (v.is_string())
                N(n).name = v.get<std::string>();
            else
                errors_.Add(p, "expected a string, got " + DescribeJson(v));
        } else if (key == "id") {
            if (!v.is_string() || v.get_ref<const std::string&>().empty()) {
                errors_.Add(p, "expected a non-empty string, got " + DescribeJson(v));
            } else if (!ids_.emplace(v.get<std::string>(), n).second) {
                // The failed emplace left the map alone, so the id still leads to the object that
                // claimed it first.
                errors_.Add(p, "duplicate id \"" + v.get<std::string>() + "\"");
            } else {
                N(n).id = v.get<std::string>();
            }
        } else if (key == "active") {
            if (v.is_boolean())
                N(n).active = v.get<bool>();
            else
                errors_.Add(p, "expected true or false, got " + DescribeJson(v));
        } else if (key == "layer") {
            if (v.is_string()) {
                int layer = Layers::NameToLayer(v.get<std::string>());
                if (layer < 0)
                    errors_.Add(p, "no free layer for \"" + v.get<std::string>() + "\"");
                else
                    N(n).layer = layer;
            } else if (v.is_number_integer() && v.get<long long>() >= 0 &&
                       v.get<long long>() < Layers::kMaxLayers) {
                N(n).layer = v.get<int>();
            } else {
                errors_.Add(p, "expected a layer name or a number from 0 to 31, got " + DescribeJson(v));
            }
        } else if (key == "tag") {
            if (v.is_string())
                N(n).tag = v.get<std::string>();
            else
                errors_.Add(p, "expected a string, got " + DescribeJson(v));
        } else if (key == "transform") {
            ParseTransform(n, v, p);
        } else if (key == "components") {
            ParseComponents(n, v, p);
        } else if (key == "children") {
            if (!v.is_array()) {
                errors_.Add(p, "expected an array of objects, got " + DescribeJson(v));
                continue;
            }
            // Each child may grow the node list, so the parent is handed down as an index and not
            // as a reference.
            for (size_t i = 0; i < v.size(); ++i)
                ParseNode(v[i], json_path::Append(p, i), n, false);
        } else {
            errors_.Add(p, "unknown field");
        }
    }
}

// Position, rotation and scale go to the node itself, where the builder reads them for any kind of
// transform. Only the fields of a Transform subclass go into a prototype, so the type has to be
// settled first.
void Compiler::ParseTransform(int n, const Json& j, const std::string& path) {
    if (!j.is_object()) {
        errors_.Add(path, "expected an object, got " + DescribeJson(j));
        return;
    }
    Template::Part& part = N(n).transform;
    if (auto type = j.find("type"); type != j.end()) {
        std::string p = path + "/type";
        if (!type->is_string()) {
            errors_.Add(p, "expected a transform type name, got " + DescribeJson(*type));
            return;
        }
        std::string name = type->get<std::string>();
        const char* current = part.proto ? part.proto->TypeName() : "Transform";
        // Naming the type the object already has is accepted and changes nothing, so an override
        // may repeat it. A plain transform can become a subclass, but one subclass cannot replace
        // another.
        if (name != current) {
            std::unique_ptr<Component> made = ComponentRegistry::Create(name);
            if (!made) {
                errors_.Add(p, "unknown component type \"" + name + "\"");
                return;
            }
            if (!dynamic_cast<Transform*>(made.get())) {
                errors_.Add(p, "\"" + name + "\" is not a transform type");
                return;
            }
            if (part.proto) {
                errors_.Add(p, "the object already has a " + std::string(current));
                return;
            }
            part.proto = std::move(made);
        }
    }
    FieldReader reader(errors_);
    static const FieldType& vec3 = FieldTypeOf<Vector3>();
    static const FieldType& quat = FieldTypeOf<Quaternion>();
    Template::Node& node = N(n);
    if (auto it = j.find("position"); it != j.end())
        reader.ReadValue(*it, &node.position, vec3, path + "/position", "");
    if (auto it = j.find("rotation"); it != j.end())
        reader.ReadValue(*it, &node.rotation, quat, path + "/rotation", "");
    if (auto it = j.find("scale"); it != j.end()) {
        // A single zero axis is enough to be noted, as in [1, 0, 1]. It is judged later, because
        // the object's components may not have been read yet.
        if (reader.ReadValue(*it, &node.scale, vec3, path + "/scale", "") &&
            (node.scale.x == 0.0f || node.scale.y == 0.0f || node.scale.z == 0.0f))
            zeroScales_.push_back({n, path + "/scale"});
    }
    if (part.proto) {
        Component* proto = part.proto.get();
        reader.ReadFields(j, [&](FieldVisitor& v) { proto->VisitFields(v); }, path,
                          {"type", "position", "rotation", "scale"});
        // The drop must come before TakePending. It also removes queued references to the slots
        // just written, so in the other order it would throw away the new ones.
        DropBindings(part, reader.written);
        TakePending(reader, n, 0);
    } else {
        // Without a prototype there is nothing that could hold further fields, so other members
        // are errors.
        for (auto& [k, v] : j.items())
            if (k != "type" && k != "position" && k != "rotation" && k != "scale")
                errors_.Add(json_path::Append(path, k), "unknown field");
    }
}

void Compiler::ParseComponents(int n, const Json& j, const std::string& path) {
    if (!j.is_object()) {
        errors_.Add(path, "expected an object of components by type name, got " + DescribeJson(j));
        return;
    }
    for (auto& [key, v] : j.items()) {
        std::string p = json_path::Append(path, key);
        // "BoxCollider 2" gives the type "BoxCollider". A key without a space is its own type,
        // since find returns npos and substr then keeps the whole key.
        std::string type = key.substr(0, key.find(' '));
        if (!v.is_object()) {
            errors_.Add(p, "expected an object of fields, got " + DescribeJson(v));
            continue;
        }
        // An override names a component the object already has (by key, else the first of the type).
        int index = -1;
        auto& comps = N(n).components;
        for (size_t i = 0; i < comps.size() && index < 0; ++i)
            if (comps[i].key == key) index = static_cast<int>(i);
        // Only a bare type name falls back to the first component of that type. An unmatched
        // "BoxCollider 2" therefore adds a second collider instead of changing the first.
        if (index < 0 && key == type)
            for (size_t i = 0; i < comps.size() && index < 0; ++i)
                if (comps[i].proto->TypeName() == type) index = static_cast<int>(i);
        if (index < 0) {
            std::unique_ptr<Component> made = ComponentRegistry::Create(type);
            if (!made) {
                errors_.Add(p, "unknown component type \"" + type + "\"");
                continue;
            }
            if (dynamic_cast<Transform*>(made.get())) {
                errors_.Add(p, "a transform type goes in \"transform\": {\"type\": \"" + type + "\"}");
                continue;
            }
            Template::Part part;
            part.key = key;
            part.proto = std::move(made);
            comps.push_back(std::move(part));
            index = static_cast<int>(comps.size()) - 1;
        }
        // The flag is stored beside the prototype, and the builder applies it to each clone.
        if (auto e = v.find("enabled"); e != v.end()) {
            if (e->is_boolean())
                N(n).components[index].enabled = e->get<bool>();
            else
                errors_.Add(p + "/enabled", "expected true or false, got " + DescribeJson(*e));
        }
        FieldReader reader(errors_);
        Component* proto = N(n).components[index].proto.get();
        reader.ReadFields(v, [&](FieldVisitor& fv) { proto->VisitFields(fv); }, p, {"enabled"});
        DropBindings(N(n).components[index], reader.written);
        // Part numbers start at 1 for components because 0 means the transform.
        TakePending(reader, n, index + 1);
    }
}

// Copies the compiled nodes of another template under parent, then lays this file's changes over
// them. Returns the copied root, or -1 when the template cannot be used; in that case no node has
// been added.
int Compiler::Place(const Json& j, const std::string& path, int parent, bool top) {
    std::string p = path + "/template";
    const Json& name = j["template"];
    if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
        errors_.Add(p, "expected a template path, got " + DescribeJson(name));
        return -1;
    }
    std::string problem;
    std::shared_ptr<Object> object = detail::LoadObjectAsset(name.get<std::string>(), problem);
    if (!object) {
        errors_.Add(p, problem);
        return -1;
    }
    auto nested = std::dynamic_pointer_cast<Template>(object);
    if (!nested || nested->isScene()) {
        errors_.Add(p, "\"" + name.get<std::string>() + "\" is not a template");
        return -1;
    }
    // Compile clears valid_ before it parses, so a template met again during its own compilation
    // shows up here as invalid. If A places B and B places A, the inner A is still unfinished at
    // this point.
    if (!nested->valid()) {
        errors_.Add(p, "template \"" + name.get<std::string>() + "\" places itself");
        return -1;
    }
    int root = CopyNodes(*nested, parent);
    // The root's own members go first, so the override paths below can also reach children that
    // this placement adds.
    ApplyMembers(root, j, path, top, true);
    if (auto ov = j.find("overrides"); ov != j.end()) {
        std::string op = path + "/overrides";
        if (!ov->is_array()) {
            errors_.Add(op, "expected an array of overrides, got " + DescribeJson(*ov));
            return root;
        }
        for (size_t i = 0; i < ov->size(); ++i) {
            const Json& o = (*ov)[i];
            std::string ip = json_path::Append(op, i);
            if (!o.is_object() || !o.contains("path") || !o["path"].is_string()) {
                errors_.Add(ip, "expected an override {\"path\": ..., ...}, got " + DescribeJson(o));
                continue;
            }
            // The path starts below the placed root, so renaming that root does not disturb it.
            int target = FindPath(root, o["path"].get<std::string>());
            if (target < 0) {
                errors_.Add(ip + "/path", "no object at path \"" + o["path"].get<std::string>() + "\"");
                continue;
            }
            ApplyMembers(target, o, ip, false, true);
        }
    }
    return root;
}

// Appends a copy of each source node and returns the index of the copied root. map translates old
// indices to new ones: copied into a tree of five nodes, source nodes 0, 1 and 2 become 5, 6 and
// 7, and a binding to node 2 is changed to 7. The id is left out of the copy.
int Compiler::CopyNodes(const Template& src, int parent) {
    std::vector<int> map(src.nodes.size(), -1);
    for (size_t i = 0; i < src.nodes.size(); ++i) {
        const Template::Node& s = src.nodes[i];
        // The source lists parents first, so the parent's new index is already in map. The source
        // root hangs under the given parent.
        int n = NewNode(s.parent < 0 ? parent : map[static_cast<size_t>(s.parent)]);
        map[i] = n;
        Template::Node& d = N(n);
        d.name = s.name;
        d.active = s.active;
        d.layer = s.layer;
        d.tag = s.tag;
        d.position = s.position;
        d.rotation = s.rotation;
        d.scale = s.scale;
        auto copyPart = [&](const Template::Part& from, Template::Part& to) {
            to.key = from.key;
            to.enabled = from.enabled;
            if (from.proto) to.proto = CloneProto(*from.proto);
            // The slot paths stay valid on the clone. The copied ordinals may not, because an
            // override can change how many slots come before one, so Finalize numbers them again.
            to.bindings = from.bindings;
        };
        copyPart(s.transform, d.transform);
        d.components.resize(s.components.size());
        for (size_t k = 0; k < s.components.size(); ++k)
            copyPart(s.components[k], d.components[k]);
    }
    // Bindings may point forward in the source order: map them once every node exists.
    for (size_t i = 0; i < src.nodes.size(); ++i) {
        const Template::Node& s = src.nodes[i];
        Template::Node& d = N(map[i]);
        auto fix = [&](const Template::Part& from, Template::Part& to) {
            for (size_t b = 0; b < to.bindings.size(); ++b)
                to.bindings[b].node = map[static_cast<size_t>(from.bindings[b].node)];
        };
        fix(s.transform, d.transform);
        for (size_t k = 0; k < s.components.size(); ++k)
            fix(s.components[k], d.components[k]);
    }
    return map.empty() ? -1 : map[0];
}

void Compiler::TakePending(FieldReader& reader, int node, int part) {
    for (auto& r : reader.pending)
        pending_.push_back({node, part, std::move(r)});
    reader.pending.clear();
}

// Forgets the references held by fields that an override has just written, so an inherited target
// cannot overwrite the new value when the tree is bound. The slash added to the prefix limits the
// match to whole steps: writing "line" drops "/line" and "/line/0" but keeps "/lineEnd".
void Compiler::DropBindings(Template::Part& part, const std::vector<std::string>& written) {
    for (auto& name : written) {
        std::string slot = json_path::Append("", name);
        std::erase_if(part.bindings, [&](const Template::Binding& b) {
            return b.slotPath == slot || b.slotPath.rfind(slot + "/", 0) == 0;
        });
    }
    // References written again are pending now; older pending ones for the same slots are stale.
    for (auto& name : written) {
        std::string slot = json_path::Append("", name);
        std::erase_if(pending_, [&](const Pending& p) {
            // Slot paths are unique only within one component, so the owner is compared too, by
            // address.
            return &P(p.node, p.part) == &part &&
                   (p.ref.slotPath == slot || p.ref.slotPath.rfind(slot + "/", 0) == 0);
        });
    }
}

// Walks one name at a time from base, or from the list of roots when base is -1. "Light/Bulb"
// first looks for "Light" among the children and then for "Bulb" below it. Where siblings share a
// name the first one wins. Returns -1 as soon as a step has no match, and "." gives back base
// itself.
int Compiler::FindPath(int base, const std::string& path) const {
    if (path == ".") return base;
    int current = base;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string name = path.substr(start, end - start);
        const std::vector<int>& list =
            current < 0 ? out_.roots : out_.nodes[static_cast<size_t>(current)].children;
        int found = -1;
        for (int c : list)
            if (out_.nodes[static_cast<size_t>(c)].name == name) {
                found = c;
                break;
            }
        if (found < 0) return -1;
        current = found;
        start = end + 1;
        if (end == path.size()) break;
    }
    return current;
}

int Compiler::Find(const WrittenRef& ref) const {
    if (ref.target[0] == '#') {
        auto it = ids_.find(ref.target.substr(1));
        return it == ids_.end() ? -1 : it->second;
    }
    // Templates: paths start below the root; scenes: at a root's name.
    int base = out_.isScene() ? -1 : (out_.roots.empty() ? -1 : out_.roots[0]);
    return FindPath(base, ref.target);
}

// Looks up each queued reference, picks the object or component it means and stores that as a
// binding on the owning part. A reference that fails adds an error and is passed over, so the
// others are still checked. It needs the complete node list, since targets may lie anywhere in the
// file.
void Compiler::Resolve() {
    // Action targets first: an object argument is checked against the operation they chose.
    std::stable_sort(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) {
        auto rank = [](PendingRef::Role r) { return r == PendingRef::Role::ActionTarget ? 0 : 1; };
        return rank(a.ref.role) < rank(b.ref.role);
    });
    // Slots by path for each part, so a component with many references is walked only once.
    std::map<std::pair<int, int>, std::map<std::string, RefSlot>> slotCache;
    // The operation chosen for each action entry, keyed by owner and the entry's path. The target
    // and the object argument of one entry share that parent path, which is how the argument finds
    // its operation.
    std::map<std::tuple<int, int, std::string>, const ActionOp*> chosenOps;
    auto slotsOf = [&](int node, int part) -> std::map<std::string, RefSlot>& {
        auto key = std::make_pair(node, part);
        auto it = slotCache.find(key);
        if (it != slotCache.end()) return it->second;
        auto& slots = slotCache[key];
        Object* owner = PartObject(node, part);
        auto* comp = static_cast<Component*>(owner);
        WalkRefSlots([&](FieldVisitor& v) { comp->VisitFields(v); }, true,
                     [&](RefSlot& slot, const std::string& path) { slots.emplace(path, slot); });
        return slots;
    };

    for (auto& pend : pending_) {
        const PendingRef& ref = pend.ref;
        int target = Find(ref.written);
        if (target < 0) {
            if (ref.written.target[0] == '#')
                errors_.Add(ref.jsonPath, "no object with id \"" + ref.written.target.substr(1) + "\"");
            else
                errors_.Add(ref.jsonPath, "no object at path \"" + ref.written.target + "\"");
            continue;
        }
        const std::string& filter = ref.written.component;
        // Applies the optional component name written with the reference. Part -1 stands for the
        // object itself and passes only with no name or with "GameObject".
        auto passes = [&](int part) {
            if (filter.empty()) return true;
            if (part < 0) return filter == "GameObject";
            return filter == static_cast<Component*>(PartObject(target, part))->TypeName();
        };
        int partCount = static_cast<int>(N(target).components.size()) + 1;
        // Checked apart from the type match below, so that a missing component and a component of
        // the wrong type give different messages.
        bool filterExists = filter.empty() || filter == "GameObject";
        for (int k = 0; k < partCount && !filterExists; ++k)
            filterExists = passes(k);
        if (!filterExists) {
            errors_.Add(ref.jsonPath, Describe(target) + " has no " + filter + " component");
            continue;
        }
        // -2 means nothing has matched yet, because -1 already means the object itself.
        int chosen = -2;
        auto& slots = slotsOf(pend.node, pend.part);
        auto slotIt = slots.find(ref.slotPath);
        if (slotIt == slots.end()) continue;  // the slot vanished (a later override replaced its list)
        RefSlot& slot = slotIt->second;

        if (ref.role == PendingRef::Role::Field) {
            const FieldType& type = *ref.type;
            // The object itself is preferred when the field can hold one. After that come the
            // transform and the components in order, and the first that fits is taken.
            if (type.acceptsGameObject && passes(-1)) chosen = -1;
            for (int k = 0; k < partCount && chosen == -2; ++k)
                if (passes(k) && type.accepts(PartObject(target, k))) chosen = k;
            if (chosen == -2) {
                errors_.Add(ref.jsonPath, Describe(target) + " has no " +
                                              (filter.empty() ? std::string(type.typeName())
                                                              : filter + " that is a " + type.typeName()));
                continue;
            }
        } else if (ref.role == PendingRef::Role::ActionTarget) {
            const ActionOp* op = nullptr;
            // op is assigned inside the condition, so it ends up belonging to the part that was
            // chosen. When no part offers the method, chosen is still -2 and op is not used.
            if (passes(-1) && (op = ActionRegistry::FindForGameObject(ref.method))) chosen = -1;
            for (int k = 0; k < partCount && chosen == -2; ++k)
                if (passes(k) && (op = ActionRegistry::Find(PartObject(target, k), ref.method))) chosen = k;
            std::string base = Parent(ref.jsonPath);
            if (chosen == -2) {
                errors_.Add(base + "/method", "no operation \"" + ref.method + "\" on " +
                                                  (filter.empty() ? "" : filter + " of ") + Describe(target));
                continue;
            }
            if (!op->Accepts(slot.entry->arg)) {
                // An entry without an argument has no "arg" member to point at, so the error names
                // the entry itself.
                errors_.Add(slot.entry->arg.kind == ActionArgKind::None ? base : base + "/arg",
                            "operation \"" + ref.method + "\" takes " + ActionRegistry::DescribeArg(*op));
                continue;
            }
            if (slot.entry->arg.kind == ActionArgKind::Asset &&
                !op->acceptsObjectArg(slot.entry->arg.assetValue.get())) {
                errors_.Add(base + "/arg",
                            "operation \"" + ref.method + "\" takes " + ActionRegistry::DescribeArg(*op));
                continue;
            }
            // Stored only after the checks on the operation have passed. An object argument that
            // finds no entry here is skipped quietly, because its target has already been
            // reported.
            chosenOps[{pend.node, pend.part, Parent(ref.slotPath)}] = op;
        } else {
            auto opIt = chosenOps.find({pend.node, pend.part, Parent(ref.slotPath)});
            if (opIt == chosenOps.end()) continue;  // the target already failed
            const ActionOp* op = opIt->second;
            if (op->argAcceptsGameObject && passes(-1)) chosen = -1;
            for (int k = 0; k < partCount && chosen == -2; ++k)
                if (passes(k) && op->acceptsObjectArg && op->acceptsObjectArg(PartObject(target, k)))
                    chosen = k;
            if (chosen == -2) {
                errors_.Add(ref.jsonPath, Describe(target) + " is not " + ActionRegistry::DescribeArg(*op));
                continue;
            }
        }
        Template::Part& part = P(pend.node, pend.part);
        // A slot keeps a single binding, so the reference resolved last replaces an earlier or
        // inherited one.
        std::erase_if(part.bindings, [&](const Template::Binding& b) { return b.slotPath == ref.slotPath; });
        Template::Binding binding;
        binding.slotPath = ref.slotPath;
        binding.node = target;
        binding.component = chosen < 0 ? -1 : chosen;
        part.bindings.push_back(std::move(binding));
    }
    pending_.clear();
}

// Numbers each binding by its slot's position in a walk over the finished prototype; slots at
// "/a", "/b/0" and "/b/1" become 0, 1 and 2. Bind counts the slots of the clone the same way. It
// must follow Resolve, which adds bindings without an ordinal.
void Compiler::Finalize() {
    for (size_t n = 0; n < out_.nodes.size(); ++n) {
        auto finalize = [&](Template::Part& part) {
            if (part.bindings.empty() || !part.proto) return;
            std::map<std::string, int> ordinals;
            int next = 0;
            Component* proto = part.proto.get();
            WalkRefSlots([&](FieldVisitor& v) { proto->VisitFields(v); }, true,
                         [&](RefSlot&, const std::string& path) { ordinals[path] = next++; });
            for (auto& b : part.bindings) {
                auto it = ordinals.find(b.slotPath);
                b.ordinal = it == ordinals.end() ? -1 : it->second;
            }
            // A binding whose slot no longer exists, for instance because a list became shorter,
            // is dropped here.
            std::erase_if(part.bindings, [](const Template::Binding& b) { return b.ordinal < 0; });
            // Bind moves through the bindings with one forward cursor, so they must be in slot
            // order.
            std::sort(
                part.bindings.begin(), part.bindings.end(),
                [](const Template::Binding& a, const Template::Binding& b) { return a.ordinal < b.ordinal; });
        };
        finalize(out_.nodes[n].transform);
        for (auto& c : out_.nodes[n].components)
            finalize(c);
    }
}

}  // namespace

namespace {
// Components that need direct children of given kinds (ComponentRegistry::RequireChildren).
void CheckRequiredChildren(const Template& t, AssetErrors& errors) {
    // Compares exact type names, so a component derived from the needed type does not count.
    auto carries = [&](int node, const std::string& type) {
        for (const Template::Part& part : t.nodes[static_cast<size_t>(node)].components)
            if (part.proto && part.proto->TypeName() == type) return true;
        return false;
    };
    for (const Template::Node& node : t.nodes) {
        for (const Template::Part& part : node.components) {
            if (!part.proto) continue;
            for (const auto& requirement : ComponentRegistry::ChildRequirements()) {
                if (!requirement.applies(*part.proto)) continue;
                for (const std::string& needed : requirement.childTypes) {
                    bool found = false;
                    for (int child : node.children)
                        found = found || carries(child, needed);
                    if (!found)
                        errors.Add("", "object \"" + node.name + "\": a " + requirement.owner +
                                           " needs a direct child with the " + needed + " component");
                }
            }
        }
    }
}
}  // namespace

bool TemplateCompiler::Compile(const Json& file, const std::string& resourcePath, Template& out,
                               AssetErrors& errors) {
    // Cleared before parsing starts, because Place takes an invalid template to be one that is
    // still being compiled.
    out.valid_ = false;
    out.resourcePath_ = resourcePath;
    out.nodes.clear();
    out.roots.clear();
    out.isScene_ = file.value("kind", "") == "scene";
    // Returns before the counter is raised, so there is nothing to lower on this path.
    if (g_nesting >= kMaxNesting) {
        errors.Add("", "templates nested deeper than " + std::to_string(kMaxNesting) + " levels");
        return false;
    }
    ++g_nesting;
    // The list may already hold errors from elsewhere, so only growth during this call counts
    // against the file.
    size_t before = errors.count();
    Compiler c(out, errors);
    if (out.isScene_)
        c.CompileScene(file);
    else
        c.CompileTemplate(file);
    // These passes run even after parsing errors, so a single load can report reference and
    // structure problems too. The order matters: ordinals need the bindings, and the last two
    // checks need the whole tree.
    c.Resolve();
    c.Finalize();
    c.CheckZeroScales();
    CheckRequiredChildren(out, errors);
    --g_nesting;
    // A scene may be empty, but a template needs at least its root node.
    out.valid_ = errors.count() == before && (out.isScene_ || !out.nodes.empty());
    if (!out.valid_ && errors.count() == before) errors.Add("", "the file holds no objects");
    return out.valid_;
}

}  // namespace engine
