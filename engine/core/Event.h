#pragma once
// Multicast events. Handlers run synchronously, in subscription order, on the raising thread.
// The handler list is snapshotted when raised, so a handler may subscribe or unsubscribe
// (itself or others) during a raise: a handler removed during a raise is not called after its
// removal; one added during a raise is first called on the next raise. Duplicates are allowed.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Subscription;

namespace detail {
struct EventLink {
    virtual ~EventLink() = default;
    virtual void Remove(unsigned long long id) = 0;
};
}  // namespace detail

// RAII token: unsubscribes when destroyed or when Unsubscribe() is called. Safe to outlive the event.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventLink> link, unsigned long long id)
        : link_(std::move(link)), id_(id) {}
    Subscription(Subscription&& other) noexcept : link_(std::move(other.link_)), id_(other.id_) {
        other.id_ = 0;
    }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Unsubscribe();
            link_ = std::move(other.link_);
            id_ = other.id_;
            other.id_ = 0;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Unsubscribe(); }

    void Unsubscribe() {
        if (id_ == 0) return;
        if (auto link = link_.lock()) link->Remove(id_);
        id_ = 0;
        link_.reset();
    }
    bool active() const { return id_ != 0 && !link_.expired(); }
    // Detaches the token: the handler stays subscribed for the event's lifetime.
    void Release() {
        id_ = 0;
        link_.reset();
    }

private:
    std::weak_ptr<detail::EventLink> link_;
    unsigned long long id_ = 0;
};

// A list of owned subscriptions, for components that subscribe to several events and drop them
// together when disabled or destroyed.
class Subscriptions {
public:
    void Add(Subscription s) { list_.push_back(std::move(s)); }
    Subscriptions& operator+=(Subscription s) {
        Add(std::move(s));
        return *this;
    }
    void Clear() { list_.clear(); }
    bool empty() const { return list_.empty(); }

private:
    std::vector<Subscription> list_;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : core_(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        unsigned long long id = ++core_->nextId;
        core_->entries.push_back({id, std::make_shared<Handler>(std::move(handler)), nullptr});
        return Subscription(core_, id);
    }

    // Owner-keyed form: the handler stays until RemoveLast(owner) or RemoveAll(owner).
    void Add(const void* owner, Handler handler) {
        unsigned long long id = ++core_->nextId;
        core_->entries.push_back({id, std::make_shared<Handler>(std::move(handler)), owner});
    }
    // Removes the most recent registration made by owner (as removing a delegate does).
    void RemoveLast(const void* owner) {
        auto& e = core_->entries;
        for (auto it = e.rbegin(); it != e.rend(); ++it) {
            if (it->owner == owner) {
                core_->Remove(it->id);
                return;
            }
        }
    }
    void RemoveAll(const void* owner) {
        auto copy = core_->entries;
        for (auto& entry : copy)
            if (entry.owner == owner) core_->Remove(entry.id);
    }
    void Clear() {
        for (auto& entry : core_->entries)
            *entry.alive = false;
        core_->entries.clear();
    }

    void Invoke(Args... args) const {
        auto snapshot = core_->entries;
        for (auto& entry : snapshot) {
            if (!*entry.alive) continue;
            auto handler = entry.handler;  // keep alive across the call
            (*handler)(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

    size_t count() const { return core_->entries.size(); }
    bool empty() const { return core_->entries.empty(); }

private:
    struct Entry {
        unsigned long long id;
        std::shared_ptr<Handler> handler;
        const void* owner;
        std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    };
    struct Core : detail::EventLink {
        std::vector<Entry> entries;
        unsigned long long nextId = 0;
        void Remove(unsigned long long id) override {
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                if (it->id == id) {
                    *it->alive = false;
                    entries.erase(it);
                    return;
                }
            }
        }
    };
    std::shared_ptr<Core> core_;
};

}  // namespace engine
