/*
 * Builds, links and tears down scene graph nodes and keeps their active state consistent. A new
 * object goes either to its parent's children_ or, as a root, to the runtime along with the active
 * scene; callers receive a plain pointer that owns nothing. SetActive first updates the flags of
 * the whole subtree through PropagateActive, then hands the changed objects to the runtime.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

// The transform must not be null. It becomes the first entry of components_, which owns it;
// transform_ is a plain pointer to the same object.
GameObject::GameObject(const std::string& name, std::unique_ptr<Transform> transform) {
    SetName(name);
    transform_ = transform.get();
    transform->gameObject_ = this;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Children first, so no child outlives its parent's transform.
    children_.clear();
    // Each component is marked before the first is freed, so a component's destructor finds Refs
    // to its siblings already empty.
    for (auto& c : components_)
        c->MarkDestroyedForOwner();
    components_.clear();
    MarkDestroyed();
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    return CreateWithTransform(name, std::make_unique<Transform>(), parent);
}

GameObject* GameObject::CreateWithTransform(const std::string& name, std::unique_ptr<Transform> transform,
                                            Transform* parent) {
    Runtime& rt = Runtime::Current();
    std::unique_ptr<GameObject> owned(new GameObject(name, std::move(transform)));
    GameObject* go = owned.get();
    rt.RegisterComponent(go->transform_);
    if (parent) {
        GameObject* p = parent->gameObject();
        go->parent_ = p;
        // Under an inactive parent the new object starts inactive in the hierarchy although its
        // activeSelf_ is true.
        go->activeInHierarchy_ = p->activeInHierarchy_;
        p->children_.push_back(std::move(owned));
        go->transform_->MarkDirty();
        // A RectTransform places itself against its parent's rectangle once it knows the parent.
        go->transform_->OnLocalPoseChanged();
    } else {
        rt.AdoptRoot(std::move(owned), rt.activeScene());
    }
    return go;
}

Scene* GameObject::scene() const {
    const GameObject* o = this;
    while (o->parent_)
        o = o->parent_;
    // Only roots store a scene, so the cost grows with the object's depth.
    return o->scene_;
}

void GameObject::SetLayer(const std::string& layerName) {
    int l = Layers::NameToLayer(layerName);
    if (l < 0) {
        Log::Error("Unknown layer '", layerName, "'");
        return;
    }
    layer_ = l;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    Component* c = component.get();
    // Owner and list entry are set before activation, so Awake can already reach the object and
    // find this component on it.
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    Runtime& rt = Runtime::Current();
    rt.RegisterComponent(c);
    if (activeInHierarchy_ && !rt.constructing()) rt.ActivateComponent(c);
    return c;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Held as Refs because a callback may destroy an object that is still waiting in the list.
    std::vector<Ref<GameObject>> changed;
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    PropagateActive(parentActive, changed);
    Runtime::Current().ApplyActivation(changed);
}

void GameObject::PropagateActive(bool parentActive, std::vector<Ref<GameObject>>& changed) {
    bool now = parentActive && activeSelf_;
    // A child switched off by itself stays inactive when its parent comes back, so it is not
    // reported. Parents are listed before their children.
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        changed.push_back(Ref<GameObject>(this));
    }
    for (auto& child : children_)
        child->PropagateActive(now, changed);
}

}  // namespace engine
