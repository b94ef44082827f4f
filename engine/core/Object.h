#pragma once
// Base of everything that lives in a scene (game objects and components) and of run-time
// resources that can be destroyed. An Object carries a name, a unique instance id and a life
// token: Ref<T> handles hold the token and read as empty once the object is destroyed.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    uint64_t instanceId() const { return instanceId_; }

    // Editor-only listing flag; accepted and stored, nothing reads it.
    void SetHideFlags(int flags) { hideFlags_ = flags; }
    int hideFlags() const { return hideFlags_; }

    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }
    bool alive() const { return life_->alive; }

protected:
    // Marks the object dead for every Ref before the memory goes away.
    void MarkDestroyed() { life_->alive = false; }

private:
    std::string name_;
    uint64_t instanceId_;
    int hideFlags_ = 0;
    std::shared_ptr<LifeToken> life_;
};

}  // namespace engine
