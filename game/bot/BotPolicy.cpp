/*
 * Turns one BotView into a hold or a tap and keeps nothing between frames. Decide first returns
 * for a missing, dead, stuck or railless knife, then holds when a trunk is under the knife or
 * close enough ahead and HazardNear finds no release window over it.
 */
#include "game/bot/BotPolicy.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// A hazard farther to the side or above than this is not on the knife's way.
constexpr float kHazardSideways = 4.0f;
}  // namespace

bool BotPolicy::HazardNear(const BotView& view) {
    for (const HazardSpan& h : view.hazards) {
        if (!HazardScan::Watched(h.type)) continue;
        if (std::fabs(h.center.x - view.position.x) > kHazardSideways ||
            std::fabs(h.center.y - view.position.y) > kHazardSideways)
            continue;
        const ReleaseMargins m = HazardScan::MarginsFor(h.type, view.speed);
        if (view.position.z >= h.zStart - m.before && view.position.z <= h.zEnd + m.after) return true;
    }
    return false;
}

BotChoice BotPolicy::Decide(const BotView& view) {
    BotChoice choice;
    if (!view.knife || !view.alive) return choice;
    if (view.stuck) {
        choice.tap = true;
        return choice;
    }
    if (!view.onLine) return choice;
    // At speed 10 the press starts 2.3 units before the trunk; with no trunk in sight nextTrunk is
    // infinite and fails the test.
    const float lead = std::max(view.speed, 1.0f) * kCloseAhead + 0.3f;
    const bool carving = (view.onTrunk && view.trunkLeft > 0.0f) || view.nextTrunk <= lead;
    choice.hold = carving && !HazardNear(view);
    return choice;
}

}  // namespace game
