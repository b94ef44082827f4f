#pragma once
// The game-over screen's restart: an interstitial advert first when one can be shown (the
// restart and the "FS_OnDefeat" report follow when it closes), else the plain restart at once
// without a report.
#include "game/ui/RestartButton.h"

namespace game {

class ButtonLoseIt : public ComponentT<ButtonLoseIt, RestartButton> {
public:
    void Restart() override;
};

}  // namespace game
