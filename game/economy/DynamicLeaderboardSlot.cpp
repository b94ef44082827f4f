/*
 * Fills one reusable leaderboard row from a PlayerSlotData. Awake finds the child graphics and
 * remembers their authored colours; UpdateScrollObject then writes either a player or a blank into
 * them each time the list gives the row another item. Every reference may be empty, so each is
 * checked before use.
 */
#include "game/economy/DynamicLeaderboardSlot.h"

#include "engine/assets/ComponentRegistry.h"

namespace game::Tamsor::Utils {

REGISTER_COMPONENT(DynamicLeaderboardSlot);

void DynamicLeaderboardSlot::Awake() {
    std::vector<Image*> images;
    // GetComponentsInChildren also returns graphics on the row's own object; skipping them keeps
    // index 0 on the first real child.
    for (Image* image : GetComponentsInChildren<Image>(true))
        if (image->gameObject() != gameObject()) images.push_back(image);
    std::vector<Text*> texts;
    for (Text* text : GetComponentsInChildren<Text>(true))
        if (text->gameObject() != gameObject()) texts.push_back(text);
    if (images.size() > 0) background = images[0];
    if (images.size() > 1) flag = images[1];
    if (images.size() > 2) rankBackground = images[2];
    if (texts.size() > 0) name = texts[0];
    if (texts.size() > 1) rank = texts[1];
    // The colours must be read before the first blank use, which overwrites them with transparent.
    if (background) m_BackgroundColor = background->color();
    if (flag) m_FlagColor = flag->color();
}

void DynamicLeaderboardSlot::UpdateScrollObject(const PlayerSlotData& item, int index) {
    DynamicScrollObject<PlayerSlotData>::UpdateScrollObject(item, index);
    if (item.rank > 0) {
        if (rank) rank->SetText(std::to_string(item.rank));
        if (name) name->SetText(item.name);
        if (flag) {
            flag->sprite = item.flag;
            flag->SetColor(m_FlagColor);
        }
        // The badge needs no remembered colour, as its colour comes with each item.
        if (rankBackground) rankBackground->SetColor(item.color);
        if (background) background->SetColor(m_BackgroundColor);
        return;
    }
    const Color clear(0, 0, 0, 0);
    if (rankBackground) rankBackground->SetColor(clear);
    if (background) background->SetColor(clear);
    if (rank) rank->SetText("");
    if (name) name->SetText("");
    if (flag) {
        flag->sprite = nullptr;
        flag->SetColor(clear);
    }
}

void DynamicLeaderboardSlot::SetPositionInViewport(Vector2 position, Vector2 distanceFromCenter) {
    DynamicScrollObject<PlayerSlotData>::SetPositionInViewport(position, distanceFromCenter);
}

}  // namespace game::Tamsor::Utils
