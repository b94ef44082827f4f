#pragma once
// FeverV2: the continuous fever, the one the knife carries. A gauge (0 to 1) fills while the
// knife digs (an empty gauge fills in timeToTrigger seconds of digging) and drains at
// decreaseSpeed times that rate when it does not. While it charges, particles and rings converge
// on the knife, the camera shakes more and more and a rising sound ticks faster; the charging
// visuals stop delayBeforeExplosion seconds before the gauge is full. A full gauge starts the
// fever: an explosion ring, speed lines, the fever camera profile, the rainbow on the knife, the
// carving knife invulnerable, the knife sped up by speedFactor, the reward section inserted ahead
// and "FEVER!" popping up. The gauge holds while the fever runs; StopFever ends it (the reward
// section's exit check point calls Tools.StopFever, and entering the loot-box finish line stops
// it too). No fever starts within 8 units of the end of a section followed by the loot-box
// finish: the full gauge waits until the finish line forbids it.
//
// Sits on its own child object of the knife: without GameplayConfig.Fever, or when the run plays
// the stepped fever (Fever::steppedChosen), it destroys that whole object on its first frame. The
// speed lines are the knife's own when none are set.
//
// Units: seconds of game time (frame time), scene units. Frame phases: Start finds the knife and
// subscribes to the track; Update runs the gauge, the charge and the start.
#include <memory>

#include "engine/assets/Template.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/ParticleSystem.h"
#include "game/camera/CameraProfile.h"
#include "game/fx/ConvergingCirclesEmitter.h"
#include "game/fx/SoundEffect.h"
#include "game/fx/SpeedParticles.h"
#include "game/track/PathElement.h"
#include "game/util/GameCommon.h"

namespace game {

class DrawKnifePhysics;

class FeverV2 : public ComponentT<FeverV2> {
public:
    template <class V>
    void Fields(V& v) {
        v("timeToTrigger", timeToTrigger);
        v("decreaseSpeed", decreaseSpeed);
        v("speedFactor", speedFactor);
        v("delayBeforeExplosion", delayBeforeExplosion);
        v("speedParticles", speedParticles);
        v("feverCameraProfile", feverCameraProfile);
        v("rewardSection", rewardSection);
        v("explosionParticles", explosionParticles);
        v("shakingOverLoading", shakingOverLoading);
        v("minShaking", minShaking);
        v("maxShaking", maxShaking);
        v("convergingParticles", convergingParticles);
        v("convergingParticlesRateOverLoading", convergingParticlesRateOverLoading);
        v("minConvergingParticlesRate", minConvergingParticlesRate);
        v("maxConvergingParticlesRate", maxConvergingParticlesRate);
        v("convergingCircles", convergingCircles);
        v("ringsRateOverLoading", ringsRateOverLoading);
        v("minRingsRate", minRingsRate);
        v("maxRingsRate", maxRingsRate);
        v("feverBuildingSoundEffect", feverBuildingSoundEffect);
        v("soundFrequencyOverLoading", soundFrequencyOverLoading);
        v("minFrequency", minFrequency);
        v("maxFrequency", maxFrequency);
        v("soundPitchOverLoading", soundPitchOverLoading);
        v("minPitch", minPitch);
        v("maxPitch", maxPitch);
    }
    float timeToTrigger = 8.0f;                         // seconds of digging that fill an empty gauge
    float decreaseSpeed = 0.5f;                         // drain rate relative to the fill rate
    float speedFactor = 2.0f;                           // knife speed factor during the fever
    float delayBeforeExplosion = 1.0f;                  // seconds before full when the charging visuals stop
    Ref<SpeedParticles> speedParticles;                 // the knife's speed lines
    std::shared_ptr<CameraProfile> feverCameraProfile;  // loaded (as a copy) during the fever
    std::shared_ptr<Template> rewardSection;            // inserted when the fever starts
    Ref<ParticleSystem> explosionParticles;             // played when the fever starts
    AnimationCurve shakingOverLoading;                  // camera shake over the gauge ...
    float minShaking = 0.0f, maxShaking = 0.0f;         // ... onto this range
    Ref<ParticleSystem> convergingParticles;            // charging particles
    AnimationCurve convergingParticlesRateOverLoading;  // their rate over the charge ...
    float minConvergingParticlesRate = 0.0f, maxConvergingParticlesRate = 0.0f;
    Ref<ConvergingCirclesEmitter> convergingCircles;  // charging rings
    AnimationCurve ringsRateOverLoading;              // charging rings per second over the charge ...
    float minRingsRate = 0.0f, maxRingsRate = 0.0f;
    std::shared_ptr<SoundEffect> feverBuildingSoundEffect;  // the rising building sound
    AnimationCurve soundFrequencyOverLoading;               // repeats per second over the gauge ...
    float minFrequency = 0.0f, maxFrequency = 0.0f;
    AnimationCurve soundPitchOverLoading;  // pitch over the gauge ...
    float minPitch = 0.3f, maxPitch = 1.7f;

    // ---- State ----
    bool active() const { return m_Active; }
    bool forbidden() const { return m_Forbidden; }
    void SetForbidden(bool f) { m_Forbidden = f; }
    float value = 0.0f;  // the gauge
    Ref<DrawKnifePhysics> drawKnife;
    float soundTimer = 0.0f;

    // The charge, 0 to 1: reaches 1 delayBeforeExplosion seconds of digging before the gauge is full.
    float Loading() const;
    // Starts the fever now (nothing while one runs, or right before the loot-box finish).
    void StartFever();
    // Ends a running fever: the knife back to normal, the gauge empty.
    void StopFever();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool NearTheFinish(bool& close) const;
    void OnPathElementAdded(PathElement& element);
    void KnifeEffectsOff();
    void Explode();

    bool m_Active = false;
    bool m_Forbidden = false;
    Subscription m_PathElementAdded;
    Subscriptions m_FinishLine;  // enter and exit of every loot-box finish line added to the track
};

}  // namespace game
