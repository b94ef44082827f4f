#pragma once
// BotSight: what the bot sees of the run each frame, the way a player reads the screen: the
// knife (where it is, how fast it goes, whether a rail carries it, whether it is stuck at rest
// with a jump to spend), the rail it rides, the trunk under it or the next one ahead on its way,
// and the hazards ahead (HazardScan). It looks only at the sections on the main track and keeps
// per-section lists of their trunks and hazards, made when a section arrives and again every
// half second, so a frame costs a pass over a few dozen objects.
//
// Frame phase: Look() from an Update, after the track has streamed in the previous frame.
// Units: scene units and units per second; distances are measured along the knife's direction
// of travel from its centre.
#include <vector>

#include "game/bot/HazardScan.h"
#include "game/util/GameCommon.h"

namespace game {

class DrawKnifeWhorlix;
class RidableLine;

struct BotView {
    bool knife = false;   // a main knife exists
    bool alive = false;   // and it is not dead
    bool ready = false;   // it waits for the start tap
    bool onLine = false;  // a rail carries it
    bool stuck = false;   // at rest off the track with a jump to spend
    Vector3 position;
    float speed = 0.0f;  // along its direction of travel
    // Carving: on a trunk, how much of it is left; otherwise how far ahead the next trunk starts
    // (infinity when none is in sight). A trunk that is itself a hazard (iron) is not a trunk here.
    bool onTrunk = false;
    float trunkLeft = 0.0f;
    float nextTrunk = Mathf::Infinity;
    std::vector<HazardSpan> hazards;  // every hazard on the track, ahead or behind
};

class BotSight {
public:
    // How far ahead the bot looks for a trunk, and how far sideways of its way a trunk may start.
    static constexpr float kLookAhead = 12.0f;
    static constexpr float kSideways = 2.5f;
    // Seconds between two looks for the sections' trunks and hazards.
    static constexpr float kRescan = 0.5f;

    void Look(BotView& out);

private:
    struct SectionView {
        Ref<GameObject> section;
        std::vector<Ref<RidableLine>> trunks;
        HazardScan hazards;
    };
    void Refresh();
    static bool IsHazardousTrunk(const RidableLine& rail);

    std::vector<SectionView> m_Sections;
    std::vector<GameObject*> m_Seen;  // the track's sections when the lists were made
    float m_MadeAt = -1e9f;
};

}  // namespace game
