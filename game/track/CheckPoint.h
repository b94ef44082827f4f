#pragma once
// CheckPoint: a trigger zone inside a section that runs authored actions when the main knife
// passes: `EnterEvents` and `OnReached` on every entry, `EnterEventsOnlyOnes` and
// `OnReachedOnlyOnes` on the first entry only, and `StayEvents` every physics step any knife
// stays inside. Needs a trigger collider on the same object; contact messages arrive after each
// physics step.
#include "engine/assets/ActionList.h"
#include "game/util/GameCommon.h"

namespace engine {
class Collider;
}

namespace game {

class CheckPoint : public ComponentT<CheckPoint> {
public:
    template <class V>
    void Fields(V& v) {
        v("EnterEvents", EnterEvents);
        v("EnterEventsOnlyOnes", EnterEventsOnlyOnes);
        v("StayEvents", StayEvents);
    }
    ActionList EnterEvents;
    ActionList EnterEventsOnlyOnes;
    ActionList StayEvents;

    Event<> OnReached;
    Event<> OnReachedOnlyOnes;
    bool HaveBeenTrigered = false;

    void OnTriggerEnter(Collider* other) override;
    void OnTriggerStay(Collider* other) override;

    // The object that carries the knife owning `collider`: the collider's own object, or the
    // object of the rigid body it belongs to (the knife root holds the body, its collider may sit
    // on a child).
    static bool IsMainKnife(const Collider* collider);
    static bool IsAnyKnife(const Collider* collider);
};

}  // namespace game
