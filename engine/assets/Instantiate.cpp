/*
 * Creates object trees either from a template, through TemplateBuilder, or from a live object,
 * through CloneNode. Both routes work between BeginConstruction and EndConstruction, and set the
 * pose and source template before the latter, so callbacks released there see a finished root.
 * Cloning takes two passes: CloneNode copies the tree and records which original became which
 * copy, then Clone uses that record to redirect references. The public overloads only choose the
 * route and pass null pointers for a pose that was not given.
 */
#include "engine/assets/Instantiate.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/assets/FieldWalk.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// The refusals come before BeginConstruction, so an early return leaves no construction open.
// Scenes and templates without exactly one root are rejected because a single root is returned.
// Position and rotation must be given together: only position is tested before both are
// dereferenced.
GameObject* InstantiateTemplate(const std::shared_ptr<Template>& source, Transform* parent,
                                const Vector3* position, const Quaternion* rotation) {
    if (!source) {
        Log::Error("Instantiate: the template is missing");
        return nullptr;
    }
    if (!source->valid() || source->isScene() || source->roots.size() != 1) {
        Log::Error("Instantiate: \"", source->resourcePath(), "\" is not a loadable template");
        return nullptr;
    }
    Runtime& rt = Runtime::Current();
    rt.BeginConstruction();
    TemplateBuilder builder(source, parent, nullptr);
    builder.Build(source->objectCount());
    builder.Bind();
    GameObject* root = builder.roots().front();
    if (position) root->transform()->SetPositionAndRotation(*position, *rotation);
    RecordSourceTemplate(root, source);
    rt.EndConstruction(root);
    return root;
}

using ObjectMap = std::unordered_map<const Object*, Object*>;

// The map leads from each copied game object, transform or component to its copy. The list holds
// the component pairs, transforms included, whose fields the second pass must search for
// references.
struct CloneState {
    ObjectMap map;
    std::vector<std::pair<Component*, Component*>> components;  // original, copy
};

// Copies one node, then its children depth first: a root with children A and B is handled as root,
// A, everything under A, then B. References still point at the originals when it returns; Clone
// redirects them.
GameObject* CloneNode(GameObject* src, Transform* parent, CloneState& state) {
    // Children first taken as a list: the copy may be going under the original itself.
    std::vector<GameObject*> children;
    for (auto& c : src->children())
        if (c->alive()) children.push_back(c.get());

    Transform* srcT = src->transform();
    GameObject* go;
    // A class derived from Transform has to be built first and handed over as the object is
    // created. If CreateDefault gives nothing, or something that is not a Transform, the node
    // falls back to a plain transform.
    if (typeid(*srcT) != typeid(Transform)) {
        std::unique_ptr<Component> t = srcT->CreateDefault();
        if (t) CopyFields(*t, *srcT);
        auto* asTransform = dynamic_cast<Transform*>(t.get());
        // Ownership leaves t here because the same pointer is wrapped in a new unique_ptr below;
        // without the release, two owners would delete it.
        if (asTransform) t.release();
        go = asTransform ? GameObject::CreateWithTransform(src->name(),
                                                           std::unique_ptr<Transform>(asTransform), parent)
                         : GameObject::Create(src->name(), parent);
    } else {
        go = GameObject::Create(src->name(), parent);
    }
    state.map[src] = go;
    state.map[srcT] = go->transform();
    state.components.emplace_back(srcT, go->transform());
    if (!src->activeSelf()) go->SetActive(false);
    go->SetLayer(src->layer());
    go->SetTag(src->tag());
    // Pose and scale are set explicitly because a plain Transform does not go through CopyFields
    // above.
    go->transform()->SetLocalPositionAndRotation(srcT->localPosition(), srcT->localRotation());
    go->transform()->SetLocalScale(srcT->localScale());

    for (auto& owned : src->components()) {
        Component* c = owned.get();
        // The transform already has its copy. Dead or removed components get no copy and no map
        // entry.
        if (c == srcT || !c->alive() || c->removed()) continue;
        std::unique_ptr<Component> copy = c->CreateDefault();
        // One component that cannot be copied does not stop the clone. It has no map entry, so
        // references to it from inside the tree keep pointing at the original.
        if (!copy) {
            Log::Error("Instantiate: component ", c->TypeName(), " of \"", src->name(),
                       "\" cannot be copied");
            continue;
        }
        // Fields and the enabled flag are set before AddComponent, so the component is attached
        // with its final values.
        CopyFields(*copy, *c);
        copy->SetEnabled(c->enabled());
        Component* added = go->AddComponent(std::move(copy));
        state.map[c] = added;
        state.components.emplace_back(c, added);
    }
    for (GameObject* child : children)
        CloneNode(child, go->transform(), state);
    return go;
}

// On failure *copyOfWanted is left untouched, so the caller must initialise it. As with templates,
// a position needs a rotation beside it.
GameObject* Clone(GameObject* original, Transform* parent, const Vector3* position,
                  const Quaternion* rotation, const Object* wanted, Object** copyOfWanted) {
    if (!original || !original->alive()) {
        Log::Error("Instantiate: the object to copy is missing");
        return nullptr;
    }
    Runtime& rt = Runtime::Current();
    rt.BeginConstruction();
    CloneState state;
    // The whole tree must be copied before references are redirected: a component on the first
    // child may refer to the second, which has no map entry until its own turn.
    GameObject* root = CloneNode(original, parent, state);
    // References into the copied tree move to the copies; the rest stay as they are.
    for (auto& entry : state.components) {
        auto* to = entry.second;  // a plain name: lambdas may not capture a structured binding in clang 14
        WalkRefSlots([&](FieldVisitor& v) { to->VisitFields(v); }, false,
                     [&](RefSlot& slot, const std::string&) {
                         Object* current = slot.type->getRef(slot.data);
                         if (!current) return;
                         auto it = state.map.find(current);
                         if (it != state.map.end()) slot.type->setRef(slot.data, it->second);
                     });
    }
    // Without a given pose or a parent, the local pose set by CloneNode is replaced by the
    // original's world pose. An original at local (1, 0, 0) under an unrotated, unscaled holder at
    // (10, 0, 0) gives a clone at (11, 0, 0). With only a parent, the local (1, 0, 0) stays.
    if (position)
        root->transform()->SetPositionAndRotation(*position, *rotation);
    else if (!parent)
        root->transform()->SetPositionAndRotation(original->transform()->position(),
                                                  original->transform()->rotation());
    RecordSourceTemplate(root, SourceTemplate(original));
    if (copyOfWanted) {
        // The lookup gives null when the wanted component was skipped during the copy.
        auto it = state.map.find(wanted);
        *copyOfWanted = it == state.map.end() ? nullptr : it->second;
    }
    rt.EndConstruction(root);
    return root;
}
}  // namespace

GameObject* Instantiate(const std::shared_ptr<Template>& source, Transform* parent) {
    return InstantiateTemplate(source, parent, nullptr, nullptr);
}

GameObject* Instantiate(const std::shared_ptr<Template>& source, const Vector3& position,
                        const Quaternion& rotation, Transform* parent) {
    return InstantiateTemplate(source, parent, &position, &rotation);
}

GameObject* Instantiate(GameObject* original, Transform* parent) {
    return Clone(original, parent, nullptr, nullptr, nullptr, nullptr);
}

GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return Clone(original, parent, &position, &rotation, nullptr, nullptr);
}

namespace detail {
// Serves the typed Instantiate, which passes a component as wanted and casts the result back to
// its type.
GameObject* CloneObject(GameObject* original, Transform* parent, const Object* wanted,
                        Object** copyOfWanted) {
    return Clone(original, parent, nullptr, nullptr, wanted, copyOfWanted);
}
}  // namespace detail

}  // namespace engine
