#include "engine/core/CallbackList.h"

namespace engine {

void CallbackList::Add(Component* c) {
    if (iterating_)
        pending_.push_back(c);
    else
        Insert(c);
}

void CallbackList::Insert(Component* c) {
    // Equal keys keep creation order: insert after the last component with a key <= c's.
    auto it = std::upper_bound(items_.begin(), items_.end(), c, [](const Component* a, const Component* b) {
        return a->cachedOrder() < b->cachedOrder();
    });
    items_.insert(it, c);
}

void CallbackList::Remove(Component* c) {
    auto p = std::find(pending_.begin(), pending_.end(), c);
    if (p != pending_.end()) pending_.erase(p);
    auto it = std::find(items_.begin(), items_.end(), c);
    if (it == items_.end()) return;
    if (iterating_) {
        *it = nullptr;
        holes_ = true;
    } else {
        items_.erase(it);
    }
}

void CallbackList::RemoveMarked() {
    if (iterating_) {
        for (auto& c : items_) {
            if (c && c->removed()) {
                c = nullptr;
                holes_ = true;
            }
        }
        std::erase_if(pending_, [](Component* c) { return c->removed(); });
        return;
    }
    std::erase_if(items_, [](Component* c) { return !c || c->removed(); });
    std::erase_if(pending_, [](Component* c) { return c->removed(); });
    holes_ = false;
}

void CallbackList::Flush() {
    if (holes_) {
        std::erase(items_, nullptr);
        holes_ = false;
    }
    if (pending_.empty()) return;
    auto pending = std::move(pending_);
    pending_.clear();
    for (Component* c : pending) Insert(c);
}

}  // namespace engine
