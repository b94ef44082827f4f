#pragma once
// Base of everything that lives in a scene (game objects and components) and of run-time
// resources that can be destroyed. An Object carries an optional name, a unique instance id and a
// life token: Ref<T> handles hold the token and read as empty once the object is destroyed.
// Kept small on purpose: every component carries one, and the frame loop streams through them.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Shared between an object and the Refs to it; outlives the object while Refs exist.
class LifeToken {
public:
    bool alive() const { return alive_; }

private:
    friend class LifePtr;
    friend class Object;
    uint32_t refs_ = 1;
    bool alive_ = true;
};

// Intrusive counted pointer to a LifeToken (8 bytes instead of a shared_ptr's 16).
class LifePtr {
public:
    LifePtr() = default;
    explicit LifePtr(LifeToken* t) : t_(t) {}  // adopts one reference
    LifePtr(const LifePtr& o) : t_(o.t_) {
        if (t_) ++t_->refs_;
    }
    LifePtr(LifePtr&& o) noexcept : t_(o.t_) { o.t_ = nullptr; }
    LifePtr& operator=(LifePtr o) noexcept {
        std::swap(t_, o.t_);
        return *this;
    }
    ~LifePtr() { reset(); }
    void reset() {
        if (t_ && --t_->refs_ == 0) delete t_;
        t_ = nullptr;
    }
    LifeToken* get() const { return t_; }
    LifeToken* operator->() const { return t_; }
    explicit operator bool() const { return t_ != nullptr; }
    bool operator==(const LifePtr& o) const { return t_ == o.t_; }

private:
    LifeToken* t_ = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const;
    void SetName(std::string name);
    uint64_t instanceId() const { return instanceId_; }

    // Editor-only listing flag; accepted and stored, nothing reads it.
    void SetHideFlags(int flags) { hideFlags_ = flags; }
    int hideFlags() const { return hideFlags_; }

    const LifePtr& lifeToken() const { return life_; }
    bool alive() const { return life_->alive_; }

    // Ends a run-time resource (mesh, material, texture): Refs read empty from now on and the
    // resource drops its data; its memory goes with the last owner. Runtime::Destroy lands here
    // for objects that are neither game objects nor components.
    void DestroyResource() {
        if (!alive()) return;
        OnResourceDestroyed();
        MarkDestroyed();
    }

protected:
    // Marks the object dead for every Ref before the memory goes away.
    void MarkDestroyed() { life_->alive_ = false; }
    virtual void OnResourceDestroyed() {}

private:
    std::unique_ptr<std::string> name_;  // allocated only when a name is set
    LifePtr life_;
    uint64_t instanceId_;
    int hideFlags_ = 0;
};

}  // namespace engine
