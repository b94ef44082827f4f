#pragma once
// What an element of a Pooling<T> list offers: a kind name (the prefix of the names the pool
// gives its elements), its in-use flag, and the hand-out and hand-back reactions.
#include <string>

namespace game::pooling {

class IPooling {
public:
    virtual ~IPooling() = default;
    virtual std::string objectName() const = 0;
    virtual bool isUsing() const = 0;
    virtual void SetIsUsing(bool value) = 0;
    // Handed out: the element is in use and its object active.
    virtual void OnCollect() = 0;
    // Handed back: free again and its object inactive.
    virtual void OnRelease() = 0;
};

}  // namespace game::pooling
