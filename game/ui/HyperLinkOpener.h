#pragma once
// Opens the link of its text under a click (a <link="url"> span) with the platform.
#include "engine/ui/EventHandlers.h"
#include "game/util/GameCommon.h"

namespace game {

class HyperLinkOpener : public ComponentT<HyperLinkOpener>, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace game
