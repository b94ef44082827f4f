#pragma once
// KnifeRunStats: what the knife did over a run, for the one-line summary of headless and
// screenshot runs: sections entered along the main track, distance ridden forward (world +z, the
// direction of travel), jumps made and deaths.
//
// Install makes one persistent counter; it follows whichever knife is the main one and the main
// track the level manager holds, so restarts and revives keep adding up.
// Frame phases: LateUpdate (after the knife and the track have moved).
#include <string>

#include "game/util/GameCommon.h"

namespace game {

class AdvancedPath;
class DrawKnifePhysics;

class KnifeRunStats : public ComponentT<KnifeRunStats> {
public:
    static KnifeRunStats* instance;

    int sections = 0;
    float distance = 0.0f;
    int jumps = 0;
    int deaths = 0;

    static KnifeRunStats* Install();
    // "sections=N distance=D jumps=J deaths=K" (distance in scene units, one decimal).
    std::string Summary() const;

    void LateUpdate() override;
    void OnDestroy() override;

private:
    Ref<DrawKnifePhysics> m_Knife;
    float m_LastZ = 0.0f;
    int m_LastJumps = 0;
    bool m_CountedDeath = false;
    Ref<AdvancedPath> m_Path;
    Subscription m_SectionChange;
};

}  // namespace game
