#pragma once
// DrawKnifeWhorlix: the carving knife, the knife played. On top of the physical knife it has the
// carving controls (holding the screen tightens the ring around the rail it rides with that
// rail's radii, releasing opens it again), the side-landing gesture (the ring opens and closes
// as it lands beside a rail), an extra jump when it is stuck at rest off the track, and the two
// roles of killing: hazards kill it (Killable) and it can kill (Killer). An accepted kill runs
// the death sequence that ends the run on the game-over screen. Invulnerability, shown by the
// shield, protects it for a time or for a number of track sections (a revive grants it).
//
// Units: seconds; sections counted as the main track reports section changes.
// Frame phases: Start subscribes to the controller; Update grants the stuck-knife jump; kills
// from trigger contacts (after a physics step) or hazards; the death sequence is a routine whose
// 1 s pause is real time; invulnerability switches are tween sequences on game time.
#include <functional>
#include <vector>

#include "engine/tween/Sequence.h"
#include "game/knife/DrawKnifePhysics.h"
#include "game/knife/Killable.h"
#include "game/knife/Killer.h"

namespace game {

class Section;

class DrawKnifeWhorlix : public ComponentT<DrawKnifeWhorlix, DrawKnifePhysics>,
                         public Killable,
                         public Killer {
public:
    template <class V>
    void Fields(V& v) {
        DrawKnifePhysics::Fields(v);
        v("killableResistance", killableResistance);
        v("killableAllowedKillers", killableAllowedKillers);
        v("killerStrength", killerStrength);
        v("killerType", killerType);
    }
    int killableResistance = 0;                      // kills with a lower strength are refused
    std::vector<KillerType> killableAllowedKillers;  // only these kinds may kill the knife
    int killerStrength = 1;
    KillerType killerType = KillerType::DRAW_KNIFE;

    // ---- State ----
    bool invulnerability = false;  // kills other than by water are refused
    bool mustBeShrinked = false;   // the player is holding the screen
    float jumpCountTimer = 0.0f;   // seconds nearly still off the track with no jump left
    int invulnerabilitySectionsCount = 0;

    // ---- Killable / Killer ----
    void SetResistance(int r) override { killableResistance = r; }
    int resistance() const override { return killableResistance; }
    void SetAllowedKillers(const std::vector<KillerType>& k) override { killableAllowedKillers = k; }
    const std::vector<KillerType>& allowedKillers() const override { return killableAllowedKillers; }
    // Refused (false, nothing happens) while invulnerable unless by water, once dead, for a knife
    // that is not the main one, for a kind not allowed and below the resistance. Otherwise the
    // death sequence starts.
    bool Kill(int strength, KillerType type) override;
    void SetStrength(int s) override { killerStrength = s; }
    int strength() const override { return killerStrength; }
    void SetType(KillerType t) override { killerType = t; }
    KillerType type() const override { return killerType; }

    // ---- Controls (the controller's shrink and grow events) ----
    void RequestShrink();
    void RequestGrow();

    // ---- Invulnerability ----
    // Timed: applies `enable` now or after `delay`, restores the earlier value after `duration`
    // seconds (never for an infinite duration).
    void StartInvulnerability(float duration = Mathf::Infinity, float delay = 0.0f);
    void StopInvulnerability(float duration = Mathf::Infinity, float delay = 0.0f);
    // Counted in track sections: restores the earlier value at the sectionDuration-th section
    // change (changes back to the track's first section do not count). The level flow's revive
    // calls the first one; it answers true (this knife can be invulnerable).
    bool StartInvulnerability(int sectionDuration, float delay = 0.0f) override;
    void StopInvulnerability(int sectionDuration, float delay = 0.0f);

    // ---- Rail reactions ----
    void OnEnter(RidableLine* line) override;
    void OnFrontEnter(RidableLine* line) override;
    void OnSideEnter(RidableLine* line) override;
    void OnExit(RidableLine* line) override;
    void OnSideExit(RidableLine* line) override;

    // The radius changes with a rail's radii (the knife's own without a rail).
    void GrowWithLine(RidableLine* line);
    void ShrinkWithLine(RidableLine* line);

    // ---- Lifecycle ----
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider* other) override;

    bool deathSequenceRunning() const { return m_Death.running(); }

private:
    void Switch(bool enable, float duration, float delay);
    void SectionSwitch(bool enable, int sectionDuration, float delay);
    void ApplyInvulnerability(bool enable);
    void ClearSectionCount();
    void OnSectionChanged(Section* current);
    Routine DeathSequence(KillerType type);

    Sequence m_InvulnerabilitySequence;
    std::function<void()> m_InvulnerabilitySectionsCountCallback;
    Subscription m_SectionChange;
    Subscriptions m_Controls;
    RoutineHandle m_Death;
};

}  // namespace game
