#pragma once
// FakeScore: a display-only counter that counts up while the screen is held (frequence counts
// per second, after `delay` seconds of holding), jolting its text at each count (scale times
// amplitudeScale, a random offset of up to amplitudePos on each axis) and easing back to rest.
// It shows nothing of the real score. Frame phases: Update.
#include "engine/ui/Text.h"
#include "game/util/GameCommon.h"

namespace game {

class FakeScore : public ComponentT<FakeScore> {
public:
    template <class V>
    void Fields(V& v) {
        v("text", text);
        v("frequence", frequence);
        v("delay", delay);
        v("amplitudePos", amplitudePos);
        v("smoothTimePos", smoothTimePos);
        v("amplitudeScale", amplitudeScale);
        v("smoothTimeScale", smoothTimeScale);
    }
    Ref<Text> text;
    float frequence = 20.0f;  // counts per second while held
    float delay = 0.3f;       // seconds of holding before counting starts
    float amplitudePos = 4.0f;
    float smoothTimePos = 0.1f;
    float amplitudeScale = 1.15f;
    float smoothTimeScale = 0.1f;

    int score = 0;
    float timer = 0.0f;
    Vector3 initPosition;
    Vector3 initScale;
    Vector3 velocityPos;
    Vector3 velocityScale;

    void Start() override;
    void Update() override;
};

}  // namespace game
