#pragma once
// GameObject: a named node of the scene graph. Owns its Transform, its components and its
// children (destroying an object destroys its subtree). Root objects are owned by their Scene.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class Transform;
class Scene;

class GameObject : public Object {
public:
    // Creates an empty, active object at the root of the active scene, or under parent (local
    // pose identity). Its components get their creation callbacks when added.
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    // Same, with a Transform subclass (a RectTransform for interface objects).
    static GameObject* CreateWithTransform(const std::string& name, std::unique_ptr<Transform> transform,
                                           Transform* parent = nullptr);
    ~GameObject() override;

    Transform* transform() const { return transform_; }
    Scene* scene() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Deactivating runs the subtree's OnDisable callbacks and stops their routines; activating runs
    // OnEnable (and Awake for components never awoken).
    void SetActive(bool active);

    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    void SetLayer(const std::string& layerName);

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }

    // Adds a component; on an active object its Awake and OnEnable run before this returns.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    // Components in the order they were added (the Transform first).
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // First component of type T (class or interface) on this object, in the order added.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Self first, then depth-first pre-order by sibling index; inactive objects are skipped
    // unless includeInactive (this object itself is searched even when inactive).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Self first, then upward through the parents.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    GameObject* parentObject() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

    bool destroyRequested() const { return destroyRequested_; }

private:
    friend class Transform;
    friend class Runtime;
    friend class Scene;
    friend class Component;
    GameObject(const std::string& name, std::unique_ptr<Transform> transform);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool self) const;

    // Recomputes activeInHierarchy for this subtree and collects the objects whose state changed.
    void PropagateActive(bool parentActive, std::vector<Ref<GameObject>>& changed);

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only; children answer through their root
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    int layer_ = 0;
    std::string tag_ = "Untagged";
};

}  // namespace engine

#include "engine/core/Component.h"

namespace engine {
template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_) {
        if (c->removed_ || !c->alive()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}
template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_) {
        if (c->removed_ || !c->alive()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_) {
        if (!includeInactive && !child->activeInHierarchy()) continue;
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}
template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive, true);
    return out;
}
template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool self) const {
    if (!self && !includeInactive && !activeInHierarchy()) return;
    for (auto* t : GetComponents<T>())
        out.push_back(t);
    for (auto& child : children_)
        child->CollectInChildren<T>(out, includeInactive, false);
}
template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* o = this; o; o = o->parentObject()) {
        if (!includeInactive && !o->activeInHierarchy() && o != this) continue;
        if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}
template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (const GameObject* o = this; o; o = o->parentObject()) {
        if (!includeInactive && !o->activeInHierarchy() && o != this) continue;
        for (auto* t : o->GetComponents<T>())
            out.push_back(t);
    }
    return out;
}
}  // namespace engine
