#pragma once
// Scene: a set of root objects. The runtime holds the active scene and a persistent scene for
// objects kept across scene loads; unloading a scene destroys its objects with their callbacks.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(roots_.size()); }
    // True for the scene that holds objects kept across scene loads.
    bool persistent() const { return persistent_; }

private:
    friend class Runtime;
    friend class Transform;
    friend class GameObject;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    bool persistent_ = false;
};

}  // namespace engine
