#pragma once
// SpeedParticles: the speed lines in front of the knife, one particle system driven by a single
// intensity `rate` from 0 (none) to 1 (full speed). Emission per second, particle speed (flying
// back towards the camera) and trail width each follow their own curve of the rate, mapped onto
// their start..end range.
//
// Frame phases: Start silences and plays the system; LateUpdate (after the knife moved) places the
// lines `distance` units ahead of the parent along world forward, unrotated, and applies the rate.
// SetRate tweens the rate on game time.
#include "engine/math/AnimationCurve.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "game/util/GameCommon.h"

namespace game {

class SpeedParticles : public ComponentT<SpeedParticles> {
public:
    template <class V>
    void Fields(V& v) {
        v("rate", rate);
        v("particle", particle);
        v("distance", distance);
        v("particleEmissionRateBySpeed", particleEmissionRateBySpeed);
        v("startRate", startRate);
        v("endRate", endRate);
        v("particleSpeedBySpeed", particleSpeedBySpeed);
        v("startVelocity", startVelocity);
        v("endVelocity", endVelocity);
        v("particleSizeBySpeed", particleSizeBySpeed);
        v("startSize", startSize);
        v("endSize", endSize);
    }
    float rate = 0.0f;  // 0..1
    Ref<ParticleSystem> particle;
    float distance = 0.0f;  // scene units ahead of the parent
    AnimationCurve particleEmissionRateBySpeed;
    float startRate = 0.0f, endRate = 0.0f;  // particles per second
    AnimationCurve particleSpeedBySpeed;
    float startVelocity = 0.0f, endVelocity = 0.0f;  // scene units per second
    AnimationCurve particleSizeBySpeed;
    float startSize = 0.0f, endSize = 0.0f;  // trail width

    // Kept for velocity smoothing; nothing reads them.
    Vector3 previousPosition, velocity, smoothVelocity, refVelocity;

    void Play(float duration = 1.0f, float delay = 0.0f) { SetRate(1.0f, duration, delay); }
    void Stop(float duration = 1.0f, float delay = 0.0f) { SetRate(0.0f, duration, delay); }
    // Replaces a running rate tween.
    void SetRate(float newRate, float duration, float delay);

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    Tween m_RateTween;
};

}  // namespace game
