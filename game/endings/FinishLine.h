#pragma once
// FinishLine: a finish where the distance the knife rides sets a coin multiplier. The object rides
// along with the knife on its rail (FollowOnLine) and shows "X" and the multiplier on its 3D text;
// each authored distance passed raises the multiplier, with a heavy haptic and a camera shake.
// The level completes when the knife reaches 113 units, or when it comes to a stop after the
// first unit (then its spirals break and its ring opens wide): the rail drives the knife off, 50
// coins fly to the counter, the coins of the level are multiplied, the saved level number moves
// on, and the next level is loaded and streamed in behind this section (see Complete).
//
// Units: scene units along the rail, units per second (squared). Frame phases: Update, after
// the base class's follow step; the multiplier pulse is a tween sequence on game time.
#include <vector>

#include "engine/text/TextMesh3D.h"
#include "engine/tween/Sequence.h"
#include "game/track/FollowOnLine.h"

namespace game {

class FinishLine : public ComponentT<FinishLine, FollowOnLine> {
public:
    template <class V>
    void Fields(V& v) {
        FollowOnLine::Fields(v);
        v("text", text);
        v("multiplicators", multiplicators);
        v("outAcc", outAcc);
        v("outSpeed", outSpeed);
    }
    Ref<TextMesh3D> text;                 // shows "X" and the multiplier
    std::vector<Vector2> multiplicators;  // (distance along the rail, multiplier), increasing distances
    float outAcc = 20.0f;                 // the rail's push once complete
    float outSpeed = 10.0f;               // and its speed limit

    static constexpr float kCompleteDistance = 113.0f;

    // ---- State ----
    int multiplicator() const { return m_Multiplicator; }
    // Shows "X<n>" with a pulse.
    void SetMultiplicator(int n);
    int index = 0;  // next entry of multiplicators
    Sequence textSequence;
    bool completed = false;

    void Update() override;
    void OnDisable() override;

private:
    void Complete(bool stopDigging);

    int m_Multiplicator = 1;
};

}  // namespace game
