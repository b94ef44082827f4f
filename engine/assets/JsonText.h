#pragma once
// Parsing asset text: malformed JSON and nesting past the depth limit become errors (never
// exceptions or deep recursion), so a broken file cannot take the game down.
#include <string>

#include "engine/assets/AssetErrors.h"
#include "engine/assets/Json.h"

namespace engine {

// False after adding the problem to errors. The depth check runs first, on the raw text, so a
// hostile file never reaches the recursive parts of the loader; its error names the JSON path of
// the container that goes too deep.
bool ParseJsonText(const std::string& text, Json& out, AssetErrors& errors, int maxDepth);

}  // namespace engine
