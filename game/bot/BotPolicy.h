#pragma once
// BotPolicy: what the bot does with what it sees, one decision a frame. It holds the screen to
// carve every trunk it can: from a little before a trunk starts (the ring takes about 0.2 s to
// close) to its end, through rows of trunks without letting go between them; it lets go before
// every hazard ahead, by the margins HazardScan gives for its kind, and carves on once past it;
// it taps when its knife is stuck at rest off the track with a jump to spend, as a player would.
//
// Units: scene units, units per second, seconds.
#include "game/bot/BotSight.h"

namespace game {

struct BotChoice {
    bool hold = false;  // keep the screen pressed
    bool tap = false;   // a short press now (jumps a knife that may jump)
};

class BotPolicy {
public:
    // Seconds before a trunk's start at which the bot presses.
    static constexpr float kCloseAhead = 0.2f;

    static BotChoice Decide(const BotView& view);
    // Whether any hazard's release window covers the knife now.
    static bool HazardNear(const BotView& view);
};

}  // namespace game
