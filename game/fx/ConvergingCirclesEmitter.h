#pragma once
// ConvergingCirclesEmitter: rings that appear wide and faint around its object and close in,
// narrowing to nothing while they grow opaque (the fever's charging rings). `rate` rings per
// second, at most one per frame; each is a copy of LineCircleRef (a CircleScript) that smooths
// from the start values to the end values in about 0.3 s and is destroyed 2 s after it appeared.
//
// Frame phases: Awake reads playOnAwake; Update counts and makes rings (game time).
#include <memory>

#include "engine/assets/Template.h"
#include "game/util/GameCommon.h"

namespace game {

class ConvergingCirclesEmitter : public ComponentT<ConvergingCirclesEmitter> {
public:
    template <class V>
    void Fields(V& v) {
        v("LineCircleRef", LineCircleRef);
        v("playOnAwake", playOnAwake);
        v("rate", rate);
        v("startRadius", startRadius);
        v("startWidth", startWidth);
        v("startAlpha", startAlpha);
        v("endRadius", endRadius);
        v("endWidth", endWidth);
        v("endAlpha", endAlpha);
    }
    std::shared_ptr<Template> LineCircleRef;
    bool playOnAwake = true;
    float rate = 0.0f;  // rings per second
    float startRadius = 10.0f, startWidth = 0.0f, startAlpha = 0.0f;
    float endRadius = 0.0f, endWidth = 1.0f, endAlpha = 1.0f;

    bool isPlaying() const { return m_IsPlaying; }
    float TempsCircle = 0.0f;  // seconds since the last ring

    void Play() { m_IsPlaying = true; }
    void Stop() { m_IsPlaying = false; }

    static constexpr float kSmoothTime = 0.3f;
    static constexpr float kRingLifetime = 2.0f;

    void Awake() override;
    void Update() override;

private:
    bool m_IsPlaying = false;
};

}  // namespace game
