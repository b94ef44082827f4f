#pragma once
// Template files: an object tree written as JSON, compiled once when loaded and copied by
// Instantiate (Instantiate.h). A template file is its root object:
//
//   {
//     "kind": "template",
//     "name": "Rail",  "id": "rail",  "active": true,  "layer": "Ridable",  "tag": "Untagged",
//     "transform": {"position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//     "components": {
//       "RidableLine": {"maxSpeed": 20, "line": "#rail", "OnEnterEvent": [...]},
//       "BoxCollider": {"size": [1, 1, 4]},
//       "BoxCollider 2": {"size": [2, 1, 1]}           (a second one: the type, a space, a label)
//     },
//     "children": [
//       {"name": "Mesh", "components": {"MeshRenderer": {"enabled": false}}},
//       {"template": "Blocks/StartTag", "name": "StartTag",            (places another template)
//        "transform": {"position": [0, 0, 10]},
//        "components": {"Marker": {"debug": true}},                     (overrides on its root)
//        "overrides": [{"path": "Light", "active": false,
//                       "components": {"PointLight": {"range": 3}}}]}  (overrides deeper down)
//     ]
//   }
//
// Every member is optional. The rotation is Euler degrees; "layer" is a layer name or number;
// "enabled" inside a component sets its enabled flag. "transform" may name a Transform subclass
// ("type": "RectTransform") whose own fields sit beside position, rotation and scale. A placed
// template's "components" override fields of its root's components (and add the ones it lacks);
// "children" are added under its root. References ("#id" or a path of names from this file's
// root, see FieldVisitor.h) resolve among this file's objects, placed templates included (their
// own ids stay private to them). A scene file holds {"kind": "scene", "objects": [root, ...]};
// its paths start with a root's name.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Template : public Object {
public:
    using KnifeJsonAssetTag = void;
    static const char* StaticTypeName() { return "Template"; }

    // False when the file had errors (or is still being compiled): Instantiate returns nullptr.
    bool valid() const { return valid_; }
    bool isScene() const { return isScene_; }
    const std::string& resourcePath() const { return resourcePath_; }
    int objectCount() const { return static_cast<int>(nodes.size()); }

    // The compiled form, read by the instantiator and the scene loader.
    struct Binding {
        std::string slotPath;  // the reference slot inside its component (see FieldWalk.h)
        int ordinal = -1;      // its position among the component's reference slots
        int node = 0;          // the target object
        int component = -1;    // -1: the object itself, 0: its transform, k: its k-th component
    };
    struct Part {
        std::string key;                   // its key in the file ("BoxCollider 2")
        std::unique_ptr<Component> proto;  // detached, holding the authored field values
        bool enabled = true;
        std::vector<Binding> bindings;
    };
    struct Node {
        std::string name = "GameObject";
        std::string id;
        bool active = true;
        int layer = 0;
        std::string tag = "Untagged";
        Vector3 position = Vector3::zero;
        Quaternion rotation = Quaternion::identity;
        Vector3 scale = Vector3::one;
        Part transform;  // proto only for a Transform subclass
        std::vector<Part> components;
        int parent = -1;
        std::vector<int> children;
    };
    std::vector<Node> nodes;  // depth-first pre-order; every parent comes before its children
    std::vector<int> roots;   // one for a template, each root object for a scene

private:
    friend class TemplateCompiler;
    friend class Assets;
    bool valid_ = false;
    bool isScene_ = false;
    std::string resourcePath_;
};

}  // namespace engine
