#pragma once
// The loop's list of components for one phase (Update, FixedUpdate or LateUpdate), ordered by
// execution-order key then creation order. Safe against additions and removals while it is being
// walked: additions wait until the walk ends, removals leave a hole that is compacted afterwards.
#include <algorithm>
#include <vector>

namespace engine {

class Component;

class CallbackList {
public:
    void Add(Component* c);
    void Remove(Component* c);
    // Drops every component marked as removed (bulk form used at the end of the frame).
    void RemoveMarked();
    template <class F>
    void ForEach(F&& f);
    size_t size() const { return items_.size(); }

private:
    void Insert(Component* c);
    void Flush();
    std::vector<Component*> items_;
    std::vector<Component*> pending_;
    bool iterating_ = false;
    bool holes_ = false;
};

}  // namespace engine

#include "engine/core/Component.h"

namespace engine {
template <class F>
void CallbackList::ForEach(F&& f) {
    iterating_ = true;
    const size_t n = items_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = items_[i];
        if (c && c->runnable()) f(c);
    }
    iterating_ = false;
    Flush();
}
}  // namespace engine
