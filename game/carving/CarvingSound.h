#pragma once
// CarvingSound: the carving noise while the knife digs, a cross-fading loop (ContinuousSound)
// whose pitch follows the length carved since the cut began: a long shaving sounds higher (or
// lower) along pitchCurve. It starts with the knife's dig start, stops with its dig stop, and
// starts over when the knife moves on to a trunk that begins a new shaving. Quieter when the
// fever is on (its own sounds take over).
//
// Units: scene units along the trunk; pitch factors. Frame phases: Start subscribes to the
// knife's digging events; Update follows the length.
#include "engine/math/AnimationCurve.h"
#include "game/fx/ContinuousSound.h"
#include "game/knife/DrawKnifePhysics.h"
#include "game/util/GameCommon.h"

namespace game {

class CarvingSound : public ComponentT<CarvingSound> {
public:
    template <class V>
    void Fields(V& v) {
        v("drawKnife", drawKnife);
        v("continuousSound", continuousSound);
        v("startLenght", startLenght);
        v("endLenght", endLenght);
        v("startPitch", startPitch);
        v("endPitch", endPitch);
        v("pitchCurve", pitchCurve);
    }
    Ref<DrawKnifePhysics> drawKnife;  // the knife among the parents when not set
    Ref<ContinuousSound> continuousSound;
    float startLenght = 0.0f;
    float endLenght = 20.0f;
    float startPitch = 0.8f;
    float endPitch = 1.4f;
    AnimationCurve pitchCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    float lenght = 0.0f;  // carved since the cut began

    void StartSound();
    void StopSound();
    void ResetSound();

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    Subscriptions m_Events;
};

}  // namespace game
