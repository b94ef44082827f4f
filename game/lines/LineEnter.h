#pragma once
// LineEnter: a trigger volume placed before the start of a rail, so a knife flying toward the
// rail is caught as it arrives rather than only once it touches the tube: a knife inside the
// volume, moving along the rail's start direction fast enough, close enough to the rail's axis
// and still before its first point is handed to the rail. A volume catches at most once: it
// removes itself after its first hand-over, taken or not.
//
// The knife is found on the parent of the touching collider's object (the knife's pivot
// collider sits on a direct child of the knife).
// Units: scene units and units per second; `tolerance` is a fraction of the rail's scale.
// Frame phases: OnTriggerStay, after each physics step.
#include "engine/physics/CapsuleCollider.h"
#include "game/lines/LineMeshRenderer.h"
#include "game/lines/RidableLine.h"
#include "game/util/GameCommon.h"

namespace game {

class LineEnter : public ComponentT<LineEnter> {
public:
    template <class V>
    void Fields(V& v) {
        v("line", line);
        v("ridableLine", ridableLine);
        v("tolerance", tolerance);
        v("minSpeed", minSpeed);
        v("capsuleCollider", capsuleCollider);
    }
    Ref<LineMeshRenderer> line;            // the rail's geometry
    Ref<RidableLine> ridableLine;          // the rail to enter
    float tolerance = 0.5f;                // capture tolerance, fraction of the rail's scale
    float minSpeed = 0.0f;                 // least speed along the rail's start direction
    Ref<CapsuleCollider> capsuleCollider;  // the trigger volume

    // The volume only acts in the running game; the editing aid that kept its capsule from
    // touching the rail's own collider has no part here.
    void OnTriggerStay(Collider* other) override;

private:
    // Several contacts can come before the end-of-frame removal; only the first hands over.
    bool m_Used = false;
};

}  // namespace game
