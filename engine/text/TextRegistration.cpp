// World text as a component, TrueType files as font assets ("fonts/Title" -> fonts/Title.ttf),
// and sprite assets for inline text sprites:
//   {"kind": "sprite-asset", "sprites": ["ui/coin", "ui/gem"]}       (<sprite=0>, <sprite=1>)
#include <fstream>
#include <iterator>

#include "engine/assets/ActionRegistry.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/text/TextMesh3D.h"

namespace engine {

REGISTER_COMPONENT(TextMesh3D);
REGISTER_ACTION(TextMesh3D, "SetText", &TextMesh3D::SetText);
REGISTER_ACTION(TextMesh3D, "SetAlpha", &TextMesh3D::SetAlpha);

namespace {
std::shared_ptr<Font> DecodeFont(const AssetSource& source, AssetErrors& errors) {
    std::ifstream in(source.file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. A file that cannot be opened yields no bytes, which go to FromMemory like any
    // others.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto font = Font::FromMemory(std::move(bytes), source.resourcePath);
    if (!font) errors.Add("", "not a TrueType font");
    return font;
}

// Loads the listed sprites in order, since a sprite's place in the list is its number in the text.
// One bad entry fails the whole asset: skipping it would renumber the sprites after it.
std::shared_ptr<SpriteAsset> DecodeSpriteAsset(const AssetSource& source, AssetErrors& errors) {
    const Json& j = *source.json;
    // The key is tested first so that a missing one is never indexed.
    if (!j.contains("sprites") || !j["sprites"].is_array()) {
        errors.Add("/sprites", "expected a list of sprite paths");
        return nullptr;
    }
    auto asset = std::make_shared<SpriteAsset>();
    for (size_t i = 0; i < j["sprites"].size(); ++i) {
        const Json& entry = j["sprites"][i];
        std::shared_ptr<Sprite> sprite =
            entry.is_string() ? Assets::Load<Sprite>(entry.get<std::string>()) : nullptr;
        if (!sprite) {
            // The error carries the entry's path within the JSON, such as /sprites/1 for the
            // second one.
            errors.Add("/sprites/" + std::to_string(i),
                       "expected the path of a sprite, got " + DescribeJson(entry));
            return nullptr;
        }
        asset->sprites.push_back(sprite);
    }
    return asset;
}

// The loaders are registered while these constants are initialised; their values are not used.
[[maybe_unused]] const bool fontKind = Assets::RegisterLoader<Font>("font", {".ttf", ".otf"}, DecodeFont);
[[maybe_unused]] const bool spriteAssetKind =
    Assets::RegisterLoader<SpriteAsset>("sprite-asset", {".json"}, DecodeSpriteAsset);
}  // namespace

}  // namespace engine
