/*
 * On start, replaces the text beside it with its key's translation; without a Text component it
 * does nothing.
 */
#include "game/publisher/LocalizedText.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/publisher/Localization.h"

namespace game {

REGISTER_COMPONENT(LocalizedText);

void LocalizedText::Start() {
    if (auto* text = GetComponent<Text>()) text->SetText(Localization::instance->GetTranslation(key));
}

}  // namespace game
