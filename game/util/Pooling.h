#pragma once
// Pooling<T>: a list-based pool of components T (T implements IPooling), for callers that keep
// their own pool instead of the shared ObjectPool: the recycling scroll list keeps its rows here.
//
// Elements are copies of a template (a template asset or a live prototype object), each carrying
// a T: the template's own T when it has one, otherwise one added to the copy. An element is free
// while its isUsing is false. Collect hands out the first free element (making one when none is
// free and createMoreIfNeeded is set); Release hands it back. Positions are in the parent's local
// space unless Collect is asked for a world position.
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "game/util/GameCommon.h"
#include "game/util/IPooling.h"

namespace game::pooling {

template <class T>
class Pooling {
    static_assert(std::is_base_of_v<IPooling, T> && std::is_base_of_v<Component, T>,
                  "Pooling<T> needs a component implementing IPooling");

public:
    bool createMoreIfNeeded = true;
    // Raised with every element made, after it is named and placed.
    Event<T*> OnObjectCreationCallBack;

    Pooling& Initialize(GameObject* refObject, Transform* parent) {
        return Initialize(0, refObject, parent, false);
    }
    Pooling& Initialize(int amount, GameObject* refObject, Transform* parent, bool startState = false) {
        return Initialize(amount, refObject, parent, Vector3::zero, startState);
    }
    Pooling& Initialize(int amount, GameObject* refObject, Transform* parent, Vector3 worldPos,
                        bool startState = false) {
        m_Prototype = refObject;
        m_Template.reset();
        return Fill(amount, parent, worldPos, startState);
    }
    // The same forms with a template asset.
    Pooling& Initialize(int amount, std::shared_ptr<Template> refTemplate, Transform* parent,
                        Vector3 worldPos = Vector3::zero, bool startState = false) {
        m_Template = std::move(refTemplate);
        m_Prototype = nullptr;
        return Fill(amount, parent, worldPos, startState);
    }

    // The first free element, placed under `parent` (the default parent when none) at `position`
    // (local when localPosition, else world; the default start position when none); nullptr when
    // none is free and no more may be made.
    T* Collect(Transform* parent = nullptr, std::optional<Vector3> position = std::nullopt,
               bool localPosition = true) {
        T* element = nullptr;
        for (const Ref<T>& e : m_Elements)
            if (e && !e->isUsing()) {
                element = e.get();
                break;
            }
        if (!element && createMoreIfNeeded) {
            element = Create(parent, position);
            if (element) m_Elements.push_back(element);
        }
        if (!element) return nullptr;
        Transform* t = element->transform();
        t->SetParent(parent ? parent : m_Parent.get(), false);
        const Vector3 where = position.value_or(m_StartPosition);
        if (localPosition)
            t->SetLocalPosition(where);
        else
            t->SetPosition(where);
        element->OnCollect();
        return element;
    }

    void Release(T* obj) {
        if (obj) obj->OnRelease();
    }

    // Elements whose isUsing equals `active`, in creation order.
    std::vector<T*> GetAllWithState(bool active) const {
        std::vector<T*> out;
        for (const Ref<T>& e : m_Elements)
            if (e && e->isUsing() == active) out.push_back(e.get());
        return out;
    }

    int Count() const { return static_cast<int>(m_Elements.size()); }
    std::vector<T*> All() const {
        std::vector<T*> out;
        for (const Ref<T>& e : m_Elements)
            if (e) out.push_back(e.get());
        return out;
    }
    Transform* defaultParent() const { return m_Parent.get(); }

private:
    Pooling& Fill(int amount, Transform* parent, Vector3 worldPos, bool startState) {
        m_Parent = parent;
        m_StartPosition = worldPos;
        m_Elements.clear();
        for (int i = 0; i < amount; ++i) {
            T* element = Create(nullptr, std::nullopt);
            if (!element) break;
            if (startState)
                element->OnCollect();
            else
                element->OnRelease();
            m_Elements.push_back(element);
        }
        return *this;
    }

    T* Create(Transform* parent, std::optional<Vector3> position) {
        const Vector3 where = position.value_or(m_StartPosition);
        Transform* under = parent ? parent : m_Parent.get();
        GameObject* copy = nullptr;
        if (m_Template)
            copy = Instantiate(m_Template, where, Quaternion::identity, under);
        else if (m_Prototype)
            copy = Instantiate(m_Prototype.get(), where, Quaternion::identity, under);
        if (!copy) return nullptr;
        // A template that already carries its T keeps it: a second one would shadow the authored
        // row (GetComponent finds the first).
        T* element = copy->GetComponent<T>();
        if (!element) element = copy->AddComponent<T>();
        copy->transform()->SetLocalPosition(where);
        copy->SetName(element->objectName() + std::to_string(m_Elements.size()));
        OnObjectCreationCallBack.Invoke(element);
        return element;
    }

    std::vector<Ref<T>> m_Elements;
    Ref<Transform> m_Parent;
    Vector3 m_StartPosition = Vector3::zero;
    Ref<GameObject> m_Prototype;
    std::shared_ptr<Template> m_Template;
};

}  // namespace game::pooling
