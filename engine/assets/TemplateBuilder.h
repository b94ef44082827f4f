#pragma once
// Builds the objects of a compiled template, a batch at a time: Instantiate builds a template
// in one go, the scene loader spreads a scene over frames. The caller owns the construction
// scope (Runtime::BeginConstruction) around each batch, so no callback runs until the caller
// closes it for the finished tree.
#include <memory>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

class TemplateBuilder {
public:
    // Roots go under parent, else into scene (nullptr: the active scene). With holdRoots the
    // roots are built inactive (so nothing finds a half-built scene) until Bind reactivates
    // those the file wants active.
    TemplateBuilder(std::shared_ptr<Template> source, Transform* parent, Scene* scene,
                    bool holdRoots = false);

    // Creates up to `count` more objects; true once every object exists.
    bool Build(int count);
    bool done() const { return next_ >= made_.size(); }
    int built() const { return static_cast<int>(next_); }
    int total() const { return static_cast<int>(made_.size()); }
    // Sets every reference inside the tree (call after the last Build, inside a construction scope).
    void Bind();
    const std::vector<GameObject*>& roots() const { return roots_; }

private:
    std::shared_ptr<Template> source_;
    Ref<Transform> parent_;
    bool hasParent_;
    Scene* scene_;
    bool holdRoots_;
    size_t next_ = 0;
    std::vector<GameObject*> made_;
    std::vector<std::vector<Component*>> parts_;  // per node: transform, then components
    std::vector<GameObject*> roots_;
};

// Per-runtime record of which template each instantiated root came from.
void RecordSourceTemplate(GameObject* root, const std::shared_ptr<Template>& source);

}  // namespace engine
