// Text tables are files of their own kind under assets/i18n, read by the localisation; the
// content check makes sure every entry is a text.
#include "engine/assets/Assets.h"

namespace game {

namespace {
void CheckTexts(const engine::AssetSource& source, engine::AssetErrors& errors) {
    for (auto it = source.json->begin(); it != source.json->end(); ++it)
        if (it.key() != "kind" && !it->is_string()) errors.Add("/" + it.key(), "must be a text");
}

[[maybe_unused]] const bool g_registered = engine::Assets::RegisterFileKind("texts", CheckTexts);
}  // namespace

}  // namespace game
