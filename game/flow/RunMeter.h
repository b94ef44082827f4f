#pragma once
// Measures the run for its report line (RunReport): how many sections the run's track has added
// so far, and how far the rider (the main knife, or the autorun marker standing in for it) has
// travelled along the track.
//
// It sits on the run's track object, beside its chain (the level manager puts one on the main
// track it creates; the autorun scene on its own track), and counts the chain's additions and
// removals from its element events. Distance is measured along world +z, the direction of
// travel: each LateUpdate (after every rider moved this frame) adds how far the rider went since
// the previous frame. A new rider (the knife a reset brings) starts from where it stands, so the
// jump back to the start of the level is not counted, and travel backwards counts against. A
// rider inside a section (the knife of a start section still flying in) is carried, not
// travelling: those frames count nothing.
// `main` is the most recent meter.
#include "game/util/GameCommon.h"

namespace game {

class RunMeter : public ComponentT<RunMeter> {
public:
    static RunMeter* main;

    int sectionsAdded() const { return m_Added; }
    int sectionsRemoved() const { return m_Removed; }
    // Scene units along +z.
    double distance() const { return m_Distance; }

    // Subscribes to the chain on this object.
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    int m_Added = 0;
    int m_Removed = 0;
    double m_Distance = 0.0;
    Ref<GameObject> m_Rider;
    float m_LastZ = 0.0f;
    Subscription m_AddedSub;
    Subscription m_RemovedSub;
};

}  // namespace game
