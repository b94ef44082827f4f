/*
 * Looks up the link under a click in the object's own Text and opens it.
 */
#include "game/ui/HyperLinkOpener.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"

namespace game {

REGISTER_COMPONENT(HyperLinkOpener);

void HyperLinkOpener::OnPointerClick(PointerEventData& data) {
    Text* text = GetComponent<Text>();
    if (!text) return;
    const std::string link = text->FindLinkIdAtPoint(data.position);
    // An empty id means that no link lies under the click.
    if (!link.empty()) Application::OpenURL(link);
}

}  // namespace game
