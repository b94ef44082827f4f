#pragma once
// HazardScan: the hazards a player sees on the track ahead, as the bot looks for them: every
// component of a section that implements Killer (game/knife/Killer.h), whatever its kind, other
// than the knife itself, the water under the whole track (it is below every rail, not ahead of
// the knife) and kinds that never kill the knife. A hazard covers the stretch of track its
// colliders cover (or one unit around its object without a collider); a hazard on a rail (an
// iron trunk) covers that rail from its first point to its last.
//
// This is where the bot's hazard-ahead check plugs in: a new kind of hazard needs nothing here
// when it implements Killer; ReleaseMargins says how early the bot lets go before each kind and
// how long after it waits before carving again.
//
// Units: scene units (world z along the direction of travel), seconds.
#include <vector>

#include "game/knife/KillerType.h"
#include "game/util/GameCommon.h"

namespace game {

class Killer;

struct HazardSpan {
    KillerType type = KillerType::WALL;
    float zStart = 0.0f, zEnd = 0.0f;  // world z the hazard covers
    Vector3 center;                    // its middle, world
};

// How far before a hazard the bot has let go, and how far past it it waits before carving on.
struct ReleaseMargins {
    float before = 0.0f;  // units, at the knife's speed
    float after = 0.0f;
};

class HazardScan {
public:
    // The killers among `section`'s components, kept by reference so that destroyed ones drop out.
    void Collect(GameObject* section);
    void Clear() { m_Sources.clear(); }
    // Where each live one lies now (hazards move: blades spin, walls fall apart).
    void Spans(std::vector<HazardSpan>& out) const;

    // Blades kill only a digging knife: open the ring a little before the blade (the ring grows
    // past the wood within about 0.1 s of a release) and close it again once past it. An iron
    // trunk kills a ring inside it: never carve it. A wall stops a knife for good: the shaving has
    // to leave before it reaches the wall. Fire only burns shavings: throw them before it.
    static ReleaseMargins MarginsFor(KillerType type, float speed);
    // Whether a killer of this kind is one the bot must let go for.
    static bool Watched(KillerType type);

private:
    struct Source {
        Ref<Component> component;
        Killer* killer = nullptr;
    };
    std::vector<Source> m_Sources;
};

}  // namespace game
