#pragma once
// Wall: a breakable brick wall across the track, a Killer of kind WALL. A knife that runs into it
// (a flying knife hitting its solid blockers, or a knife riding through its triggers) is asked to
// die. Its bricks hang on breakable joints: each brick that comes loose reports here, and once
// `breakAllPercentage` percent of the listed bricks have come loose the whole wall collapses,
// pays `money` coins and lets the knife through (its blockers and triggers go off). A shaving
// thrown hard enough into the bricks is what breaks it.
//
// Layout: the root carries this component and a kinematic rigid body; the blockers and triggers
// are colliders under that body (so a growing spiral recognises the wall by the Wall on the body
// of the collider it touches); the bricks are children with bodies of their own (Brick).
//
// Units: scene units, percent; coins. Frame phases: contact messages after each physics step;
// BrickBroken from the bricks' physics steps. The wall breaks once and is destroyed 10 s later.
#include <vector>

#include "engine/physics/Collider.h"
#include "game/hazards/Brick.h"
#include "game/knife/Killer.h"
#include "game/util/GameCommon.h"

namespace game {

class Wall : public ComponentT<Wall>, public Killer {
public:
    template <class V>
    void Fields(V& v) {
        v("breakAllPercentage", breakAllPercentage);
        v("center", center);
        v("money", money);
        v("killerStrength", killerStrength);
        v("killerType", killerType);
        v("wallBlockers", wallBlockers);
        v("wallTriggers", wallTriggers);
        v("bricks", bricks);
    }
    float breakAllPercentage = 40.0f;  // percentage of loose bricks at which the whole wall breaks
    Vector3 center;                    // local point; the coin text shows one unit behind it
    int money = 10;                    // coins paid when the wall breaks
    int killerStrength = 100;
    KillerType killerType = KillerType::WALL;
    std::vector<Ref<Collider>> wallBlockers;  // solid colliders; off once broken
    std::vector<Ref<Collider>> wallTriggers;  // trigger colliders; off once broken
    std::vector<Ref<Brick>> bricks;

    // ---- State ----
    int bricksBrokenCount = 0;  // loose bricks reported so far
    bool broken = false;

    // ---- Killer ----
    void SetStrength(int s) override { killerStrength = s; }
    int strength() const override { return killerStrength; }
    void SetType(KillerType t) override { killerType = t; }
    KillerType type() const override { return killerType; }

    // A brick came loose. The share counts reports (from any brick under this wall) against the
    // length of `bricks`; at the threshold the wall breaks and every listed brick falls.
    void BrickBroken(Brick* brick);
    // Colliders off, destroyed in 10 s, coins, heavy haptic, sound, "+money" text. Once.
    void BreakWall();

    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider* other) override;
};

}  // namespace game
