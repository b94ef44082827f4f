#pragma once
// Turns a template or scene file (format in Template.h) into its compiled form: prototype
// components holding the authored values, placed templates copied in with their overrides, and
// every reference resolved to an object and component of the tree. All checks happen here, so an
// asset that compiled instantiates without surprises.
#include <string>

#include "engine/assets/AssetErrors.h"
#include "engine/assets/Json.h"
#include "engine/assets/Template.h"

namespace engine {

class TemplateCompiler {
public:
    // Templates placing templates (directly or through their fields) may nest this deep.
    static constexpr int kMaxNesting = 16;

    // False after adding every problem to errors; `out` is then not valid.
    static bool Compile(const Json& file, const std::string& resourcePath, Template& out,
                        AssetErrors& errors);
};

}  // namespace engine
