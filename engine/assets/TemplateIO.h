#pragma once
// Templates as text: saving a live object tree in the template format of Template.h, and
// compiling template text held in memory (tools, tests, generated content).
#include <memory>
#include <string>

#include "engine/assets/AssetErrors.h"
#include "engine/assets/Json.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"

namespace engine {

// The tree under root as a template file ("kind": "template" first). Objects that something in
// the tree refers to get generated ids ("o3"). References to objects outside the tree, and assets
// that were not loaded from a file, are written as null with a warning in the log.
Json SaveTemplate(GameObject* root);
std::string SaveTemplateText(GameObject* root, int indent = 2);

// Compiles a template or scene from text; nullptr after logging its errors (named after
// displayName, e.g. "assets/generated/Row.json"). Not cached.
std::shared_ptr<Template> LoadTemplateFromText(const std::string& text, const std::string& displayName);
// Same, collecting the errors instead of logging them.
std::shared_ptr<Template> LoadTemplateFromText(const std::string& text, AssetErrors& errors);

}  // namespace engine
