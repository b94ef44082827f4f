// The bot's decisions from what it sees: it carves a trunk from a little before its start to its
// end and through a row, lets go before each kind of hazard by that kind's margin and carves on
// past it, ignores the water and hazards off its way, taps a stuck knife, and does nothing with
// no live knife or while flying.
#include <gtest/gtest.h>

#include <limits>

#include "game/bot/BotPolicy.h"

using namespace game;

namespace {

BotView Riding(float z, float speed = 12.0f) {
    BotView v;
    v.knife = v.alive = v.onLine = true;
    v.position = Vector3(0, 0, z);
    v.speed = speed;
    return v;
}

BotView OnTrunk(float z, float left) {
    BotView v = Riding(z);
    v.onTrunk = true;
    v.trunkLeft = left;
    return v;
}

BotView WithHazard(BotView v, KillerType type, float zStart, float zEnd, Vector3 center = Vector3(0, 0, 0)) {
    HazardSpan h;
    h.type = type;
    h.zStart = zStart;
    h.zEnd = zEnd;
    h.center = Vector3(center.x, center.y, (zStart + zEnd) / 2);
    v.hazards.push_back(h);
    return v;
}

TEST(BotPolicy, CarvesTrunksAndLetsGoBeforeHazards) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        BotView view;
        bool hold;
        bool tap;
    };
    BotView flying = Riding(10);
    flying.onLine = false;
    BotView rowAhead = OnTrunk(10, 0.0f);
    rowAhead.nextTrunk = 0.5f;
    BotView farTrunk = Riding(10);
    farTrunk.nextTrunk = 5.0f;
    BotView nearTrunk = Riding(10);
    nearTrunk.nextTrunk = 2.0f;  // 12 units/s x 0.2 s + 0.3
    BotView stuck = Riding(10);
    stuck.onLine = false;
    stuck.stuck = true;
    BotView dead = OnTrunk(10, 5.0f);
    dead.alive = false;
    BotView noKnife;
    BotView woodThenIron = Riding(10);
    woodThenIron.nextTrunk = 1.0f;
    const std::vector<Case> cases = {
        {"a plain rail", Riding(10), false, false},
        {"a trunk 5 ahead: not yet", farTrunk, false, false},
        {"a trunk 2 ahead: close the ring", nearTrunk, true, false},
        {"on a trunk", OnTrunk(10, 8.0f), true, false},
        {"at the end of a trunk with the next one right after", rowAhead, true, false},
        {"at the end of the last trunk", OnTrunk(10, 0.0f), false, false},
        {"flying", flying, false, false},
        {"stuck at rest with a jump", stuck, false, true},
        {"a dead knife", dead, false, false},
        {"no knife", noKnife, false, false},
        // Blades: let go 0.3 s + 0.5 before (4.1 at 12 units/s), carve again 0.5 past.
        {"a blade 5 ahead", WithHazard(OnTrunk(10, 20), KillerType::CIRCULAR_BLADE, 15, 15.2f), true, false},
        {"a blade 4 ahead", WithHazard(OnTrunk(10, 20), KillerType::CIRCULAR_BLADE, 14, 14.2f), false, false},
        {"just past a blade", WithHazard(OnTrunk(10, 20), KillerType::CIRCULAR_BLADE, 9.4f, 9.6f), false,
         false},
        {"past a blade", WithHazard(OnTrunk(10, 20), KillerType::CIRCULAR_BLADE, 9.0f, 9.2f), true, false},
        // A wall stops the knife: the shaving must be gone 4.8 + 3 before it.
        {"a wall 7.5 ahead", WithHazard(OnTrunk(10, 20), KillerType::WALL, 17.5f, 18), false, false},
        {"a wall 9 ahead", WithHazard(OnTrunk(10, 20), KillerType::WALL, 19, 19.5f), true, false},
        {"an iron trunk ahead of a wooden one", WithHazard(woodThenIron, KillerType::IRON_TRUNK, 12, 18),
         false, false},
        {"fire over the trunk", WithHazard(OnTrunk(10, 20), KillerType::FIRE, 11, 12), false, false},
        {"the water below", WithHazard(OnTrunk(10, 20), KillerType::WATER, -inf, inf), true, false},
        {"a blade beside another rail",
         WithHazard(OnTrunk(10, 20), KillerType::CIRCULAR_BLADE, 12, 12.2f, Vector3(6, 0, 0)), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BotChoice choice = BotPolicy::Decide(c.view);
        EXPECT_EQ(choice.hold, c.hold);
        EXPECT_EQ(choice.tap, c.tap);
    }
}

}  // namespace
