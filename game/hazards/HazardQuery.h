#pragma once
// HazardQuery: what lies ahead of the knife, for the player bot. Finds the nearest Killer on the
// main track whose zone (the world bounds of the colliders on its object and below) reaches from
// the knife's z up to `distance` units ahead along the direction of travel (+z). A zone the knife
// is inside counts as at distance 0, so a bot that releases before a blade or an iron trunk keeps
// releasing until it is past.
//
// How the bot uses it: every frame, NearestKillerAhead(speed x 0.6 s + 1, hit, kReleaseKinds);
// while it finds one, release (the ring opens: blades spare a knife that is not digging, and an
// iron trunk is never entered by a closed ring), then hold again once nothing is found.
//
// Cost: a pass over the sections on the main track (a handful) and their killers. Any phase.
#include "game/knife/KillerType.h"
#include "game/util/GameCommon.h"

namespace game {

class Killer;

struct HazardHit {
    Killer* killer = nullptr;
    GameObject* object = nullptr;
    KillerType type = KillerType::WALL;
    float distance = 0.0f;  // from the knife's z to the zone's near end; 0 inside the zone
};

// Bit per KillerType value, for the kind masks below.
constexpr unsigned KillerBit(KillerType t) {
    return 1u << static_cast<int>(t);
}

class HazardQuery {
public:
    static constexpr unsigned Bit(KillerType t) { return KillerBit(t); }
    // The kinds a knife escapes by opening its ring.
    static constexpr unsigned kReleaseKinds =
        KillerBit(KillerType::CIRCULAR_BLADE) | KillerBit(KillerType::IRON_TRUNK);
    static constexpr unsigned kAllButWater = ~KillerBit(KillerType::WATER);

    // From the main knife's position; false without a knife or when nothing is in range.
    static bool NearestKillerAhead(float distance, HazardHit& hit, unsigned kinds = kAllButWater);
    // From a given position.
    static bool NearestKillerAhead(Vector3 from, float distance, HazardHit& hit,
                                   unsigned kinds = kAllButWater);
};

}  // namespace game
