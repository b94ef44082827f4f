#pragma once
// DynamicLeaderboardSlot: a recycled row of the leaderboard's list: an invented player's rank,
// name and flag on a background, the rank on a badge coloured by rank. It takes its child images
// in hierarchy order (background, flag, rank badge) and its child texts (name, rank) at creation.
// A row of rank 0 or less is blank (everything transparent, no texts). Because rows are reused
// for other ranks as the list scrolls, a filled row puts back the authored colours a blank use
// may have cleared.
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/PlayerSlotData.h"
#include "game/ui/DynamicScrollObject.h"

namespace game::Tamsor::Utils {

class DynamicLeaderboardSlot
    : public ComponentT<DynamicLeaderboardSlot, dynamicscroll::DynamicScrollObject<PlayerSlotData>> {
public:
    Ref<Image> background;
    Ref<Image> rankBackground;
    Ref<Image> flag;
    Ref<Text> rank;
    Ref<Text> name;

    std::string objectName() const override { return "PlayerSlot"; }
    void UpdateScrollObject(const PlayerSlotData& item, int index) override;
    void SetPositionInViewport(Vector2 position, Vector2 distanceFromCenter) override;

    void Awake() override;

private:
    Color m_BackgroundColor = Color::white;
    Color m_FlagColor = Color::white;
};

}  // namespace game::Tamsor::Utils
