/*
 * Keeps components sorted by order key, with items_ and keys_ changing in step so that one index
 * serves both. Binary search finds a component again by its key, so the key must not change while
 * it is listed. Flush settles what a walk or batch postponed.
 */
#include "engine/core/CallbackList.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

CallbackList::Key CallbackList::KeyOf(Component* c) {
    return {c->cachedOrder(), c->sequence()};
}

void CallbackList::Add(Component* c) {
    if (iterating_)
        pending_.push_back(c);
    else
        Insert(c);
}

void CallbackList::Insert(Component* c) {
    Key k = KeyOf(c);
    auto it = std::lower_bound(keys_.begin(), keys_.end(), k, Before);
    size_t at = static_cast<size_t>(it - keys_.begin());
    // Adding a listed component again does nothing.
    if (at < items_.size() && items_[at] == c) return;
    keys_.insert(it, k);
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), c);
}

void CallbackList::Remove(Component* c) {
    auto p = std::find(pending_.begin(), pending_.end(), c);
    if (p != pending_.end()) pending_.erase(p);
    Key k = KeyOf(c);
    auto it = std::lower_bound(keys_.begin(), keys_.end(), k, Before);
    size_t at = static_cast<size_t>(it - keys_.begin());
    if (at >= items_.size() || items_[at] != c) return;
    if (iterating_ || batch_ > 0) {
        // The key stays behind, so keys_ remains sorted and searchable and the indexes of a
        // running walk do not shift.
        items_[at] = nullptr;
        holes_ = true;
    } else {
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
        keys_.erase(it);
    }
}

void CallbackList::Flush() {
    // Holes go before pending entries are inserted: [A, null, C] becomes [A, C] with w = 2.
    if (holes_) {
        size_t w = 0;
        for (size_t r = 0; r < items_.size(); ++r) {
            if (!items_[r]) continue;
            items_[w] = items_[r];
            keys_[w] = keys_[r];
            ++w;
        }
        items_.resize(w);
        keys_.resize(w);
        holes_ = false;
    }
    if (pending_.empty()) return;
    auto pending = std::move(pending_);
    pending_.clear();
    for (Component* c : pending)
        Insert(c);
}

}  // namespace engine
