#pragma once
// Ref<T>: a weak handle to a scene object, a component (or an interface a component
// implements) or a run-time resource. It reads as empty once the target is destroyed, so
// "if the knife exists" is `if (knife)`. Never owns its target.
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.get());
    }

    T* get() const { return (life_ && life_->alive()) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    void Reset(T* target = nullptr) {
        ptr_ = target;
        life_.reset();
        if (!target) return;
        const Object* object;
        if constexpr (std::is_base_of_v<Object, T>)
            object = static_cast<const Object*>(target);
        else
            object = dynamic_cast<const Object*>(target);
        if (object)
            life_ = object->lifeToken();
        else
            ptr_ = nullptr;
    }

    // True when the handle was set to something that is now destroyed (as opposed to never set).
    bool destroyed() const { return life_ && !life_->alive(); }

    // Same target (compared by object identity, so a Ref to an interface equals a Ref to the
    // component that implements it).
    template <class U>
    bool operator==(const Ref<U>& other) const {
        bool a = get() != nullptr, b = other.get() != nullptr;
        if (!a || !b) return a == b;
        return life_ == other.lifeToken();
    }
    bool operator==(const T* other) const { return get() == other; }
    const LifePtr& lifeToken() const { return life_; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T* ptr_ = nullptr;
    LifePtr life_;
};

}  // namespace engine
