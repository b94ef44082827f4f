/*
 * Builds the translated level name and writes it to a 3D text once, at Start.
 */
#include "game/flow/LevelBanner.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/storage/Prefs.h"
#include "game/flow/MyConstants.h"
#include "game/publisher/Localization.h"

namespace game {

REGISTER_COMPONENT(LevelBanner);

std::string LevelBanner::BannerText(int levelNumber) {
    if (levelNumber <= 0) return Localization::instance->GetTranslation("Tutorial");
    return Localization::instance->GetTranslation("Level") + " " + std::to_string(levelNumber);
}

void LevelBanner::Start() {
    if (!text) text = GetComponent<TextMesh3D>();
    if (!text) return;
    // Without a saved level the default 0 selects the tutorial name.
    text->SetText(BannerText(Prefs::GetInt(MyConstants::SavedKeyNames::levelNumber, 0)));
}

}  // namespace game
