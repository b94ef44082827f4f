#pragma once
// The loop's list of components for one phase (Update, FixedUpdate or LateUpdate). It holds only
// components that can run now (started, enabled, active), so the walk touches nothing else.
// Ordered by execution-order key, then creation order; a component enabled again returns to its
// place. Safe against additions and removals during a walk: additions wait until the walk ends,
// removals leave a hole that is compacted afterwards.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class CallbackList {
public:
    void Add(Component* c);
    void Remove(Component* c);
    template <class F>
    void ForEach(F&& f);
    size_t size() const { return items_.size(); }
    // Between these, removals leave holes that EndBatch compacts once (mass destruction).
    void BeginBatch() { ++batch_; }
    void EndBatch() {
        if (--batch_ == 0 && !iterating_) Flush();
    }

private:
    struct Key {
        int order;
        uint64_t sequence;
    };
    static Key KeyOf(Component* c);
    static bool Before(const Key& a, const Key& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    }
    void Insert(Component* c);
    void Flush();
    // Parallel arrays: the walk reads only the pointers.
    std::vector<Component*> items_;
    std::vector<Key> keys_;
    std::vector<Component*> pending_;
    bool iterating_ = false;
    bool holes_ = false;
    int batch_ = 0;
};

template <class F>
void CallbackList::ForEach(F&& f) {
    iterating_ = true;
    const size_t n = items_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = items_[i];
        if (c) f(c);
    }
    iterating_ = false;
    if (batch_ == 0) Flush();
}

}  // namespace engine
